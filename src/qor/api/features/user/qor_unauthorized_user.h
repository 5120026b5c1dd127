#pragma once

// Usable before sign-in. Implemented by the domain's UnauthorizedUserInteractor.

#include <boost/asio.hpp>

namespace qor {

namespace asio = boost::asio;

class QorUnauthorizedUser {
 public:
  virtual ~QorUnauthorizedUser() = default;

  // Whether a sign-in (or a token hand-over) completed and no logout followed.
  // Runs on the main queue.
  virtual asio::awaitable<bool> isAuthorized() = 0;
};

}  // namespace qor
