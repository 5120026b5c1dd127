#pragma once

// Sign-in operations of the public API. Implemented by the domain's
// AuthInteractor; a fresh object per request of the host.
//
// Every operation is a coroutine run on the main queue; it completes there with
// its result or throws one SdkException (see each operation).

#include <boost/asio.hpp>
#include <string>

#include "qor/api/features/auth/sso_auth_state.h"

namespace qor {

namespace asio = boost::asio;

class QorAuth {
 public:
  virtual ~QorAuth() = default;

  // Signs in with the OAuth authorization code the identity provider handed
  // back. Empty code: ValidationParamsException::EmptyParamsException.
  virtual asio::awaitable<void> authWithAuthenticationCode(std::string authenticationCode) = 0;

  // Signs in with a user id and a password. Empty argument: EmptyParamsException.
  virtual asio::awaitable<void> authWithUserId(std::string userId, std::string password) = 0;

  // Looks up the single sign-on for an SSO identifier: the identity provider's
  // URL, or a registration of the device as an SSO client. Empty identifier:
  // AuthException::SsoException::EmptySsoIdentifierException, nothing sent.
  virtual asio::awaitable<SsoAuthState> authWithSSOId(std::string ssoId) = 0;

  // Signs in with the device's SSO client identity registered earlier.
  virtual asio::awaitable<void> authWithClientId() = 0;
};

}  // namespace qor
