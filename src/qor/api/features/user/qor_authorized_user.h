#pragma once

// The signed-in user's operations. Implemented by the domain's
// AuthorizedUserInteractor; a fresh object per request of the host.
//
// Coroutines run on the main queue. refreshUserProfile, getUserId,
// getDefaultUserSetupId and setCurrentSubscriber throw
// UserFeatureException::AuthorizedUserOnlyException while no user is signed
// in. getUserId and getDefaultUserSetupId pass a failed cache read through
// unchanged; the other coroutines throw SdkExceptions. The two streams are
// cold, return at once, may be called before any sign-in, and pass their
// failures to the collector unchanged.

#include <boost/asio.hpp>
#include <cstdint>
#include <vector>

#include "qor/api/features/user/model/response/subscriber.h"
#include "qor/api/features/user/model/response/user.h"
#include "qor/runtime/flow.h"

namespace qor {

namespace asio = boost::asio;

class QorAuthorizedUser {
 public:
  virtual ~QorAuthorizedUser() = default;

  // Switches a universal account to another subscriber; for an account that
  // is not universal: UserFeatureException::UniversalUserOnlyException.
  virtual asio::awaitable<void> setCurrentSubscriber(int32_t subscriberId) = 0;
  // The cached subsidiaries, again after every change; the current one marked.
  virtual runtime::Flow<std::vector<Subscriber>> subscribeSubsidiaries() = 0;
  // Reloads profile, permissions, features and settings into the cache.
  virtual asio::awaitable<void> refreshUserProfile() = 0;
  // The cached user, again after every change of the cached profile.
  virtual runtime::Flow<User> subscribeUser() = 0;
  virtual asio::awaitable<int32_t> getDefaultUserSetupId() = 0;
  virtual asio::awaitable<int32_t> getUserId() = 0;
  // Forgets the tokens and wipes the cached profile.
  virtual asio::awaitable<void> logout() = 0;
  virtual asio::awaitable<bool> isQuestionOptional() = 0;
};

}  // namespace qor
