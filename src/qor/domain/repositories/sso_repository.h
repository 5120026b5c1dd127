#pragma once

#include <boost/asio.hpp>
#include <string>

namespace qor {

namespace asio = boost::asio;

// The SSO provider lookup and the registration of this device as an SSO client.
// Threads: the main queue. Failures pass unchanged.
class SSORepository {
 public:
  virtual ~SSORepository() = default;
  SSORepository() = default;
  SSORepository(const SSORepository&) = delete;
  SSORepository& operator=(const SSORepository&) = delete;

  // The identity provider's sign-in URL for the SSO identifier.
  virtual asio::awaitable<std::string> auth(std::string ssoId) = 0;
  // Registers a client; the SSO identifier is sent as the invitation key.
  virtual asio::awaitable<void> registration(std::string ssoId, std::string clientIdentifier,
                                             std::string clientDescription) = 0;
};

}  // namespace qor
