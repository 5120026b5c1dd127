#pragma once

#include <boost/asio.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qor {

namespace asio = boost::asio;

// Obtains tokens for each kind of sign-in and keeps them in the token store; also the signed-in
// flag, the swap of a universal user's tokens back to the parent's, and clearing.
//
// Threads: the main queue; the asynchronous operations complete there.
// Failures: nothing is caught. A failed request leaves the token store as it was: the record is
// written only after the answer has been mapped.
class AuthRepository {
 public:
  // Form fields in the order they are sent.
  using FormFields = std::vector<std::pair<std::string, std::string>>;

  // The stored tokens and current subscriber id at one moment, opaque outside the data layer:
  // what a subscriber switch puts back when it fails before it changed the cached profile.
  class SavedTokens {
   public:
    virtual ~SavedTokens() = default;
  };

  virtual ~AuthRepository() = default;
  AuthRepository() = default;
  AuthRepository(const AuthRepository&) = delete;
  AuthRepository& operator=(const AuthRepository&) = delete;

  // Makes the stored parent tokens the current ones; the token kind and subscriber id stay.
  virtual asio::awaitable<void> replaceTokenForUniversalUser() = 0;
  virtual bool isAuthorized() = 0;
  // Removes the flag and the tokens; the current subscriber id stays.
  virtual asio::awaitable<void> clear() = 0;
  virtual void setIsAuthorized(bool isAuthorized) = 0;
  // The mark of an account being replaced: set before a subscriber switch or a universal
  // account's reload changes anything, removed once tokens, profile and current subscriber are
  // one subscriber's again. While it is set (a kill or a failure in between) the signed-in user's
  // reads and access checks refuse to answer. clear() and the logout wipe remove it.
  virtual bool isAccountIncomplete() = 0;
  virtual void setAccountIncomplete(bool isIncomplete) = 0;
  // Signed in with a whole account: the flag set and the mark removed in one change, so no
  // reader (a kill, another process) finds one without the other.
  virtual void setAuthorizedAndComplete() = 0;
  // The subscriber id the last child-subscriber token was asked for ("" when none).
  virtual std::string currentSubscriberId() = 0;
  // The stored tokens and current subscriber id, for restoreTokens. Fails when no token record
  // is stored.
  virtual std::unique_ptr<SavedTokens> saveTokens() = 0;
  // Puts back the current tokens, token kind and current subscriber id of `saved` (which
  // saveTokens of this repository made). Parent tokens renewed since stay, since the refresh
  // token `saved` holds for them may be spent; a current set that shared it takes them too.
  virtual void restoreTokens(const SavedTokens& saved) = 0;
  // OAuth-style token endpoint; stores a bearer record with no parent.
  virtual asio::awaitable<void> authWithAccessToken(FormFields params, std::string userAgent,
                                                    std::string baseAuthorization) = 0;
  // Child-subscriber JWT; keeps the stored parent tokens and records the subscriber id.
  virtual asio::awaitable<void> authWithChildSubscriberJwtToken(std::string subscriberId,
                                                                std::string userAgent) = 0;
  // User id and password; the signed-in user becomes its own parent.
  virtual asio::awaitable<void> authWithJwtToken(std::string userId, std::string password,
                                                 std::string baseAuthorization) = 0;
};

}  // namespace qor
