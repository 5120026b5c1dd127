#pragma once

#include <string>

#include "qor/data/core/local/models/auth/access_token_local.h"

namespace qor {

// The signed-in user's credentials: the authorization flag, the stored token record (current
// and parent tokens with their types and the token kind) and the current subscriber id. The
// token values live in the secure store; the flag and the subscriber id in the settings store.
// Token values are not cached in memory: every read of one goes to the stores and every write
// goes straight through. isAuthorized may remember, until a clear, that it found an access token
// behind the flag.
//
// Threads: the main queue; nothing here suspends.
//
// Failures: reads give their defaults ("" or false) when nothing is stored; a store that cannot
// be read or written throws its own failure (platform::SecureStoreException,
// platform::SettingsStoreException). Token values never appear in a failure or a log line.
class AuthSettings {
 public:
  virtual ~AuthSettings() = default;
  AuthSettings() = default;
  AuthSettings(const AuthSettings&) = delete;
  AuthSettings& operator=(const AuthSettings&) = delete;

  virtual void setCurrentSubscriberId(const std::string& subscriberId) = 0;
  // Stores the seven token values of the record as one atomic change of the secure store:
  // all are replaced (the empty text too) or, when the write fails, none is.
  virtual void updateAccessToken(const AccessTokenLocal& model) = 0;
  // The current access token alone.
  virtual std::string token() = 0;
  virtual bool isAuthorized() = 0;
  // The parent token type, a blank and the parent access token.
  virtual std::string parentAuthorization() = 0;
  // The wipe after a failed account load, or of what a sign-in cut short left. Removes the seven
  // token values, then the flag, then the mark of an incomplete account; the current subscriber
  // id stays. The tokens come first, as what matters most: a process killed before the flag goes
  // comes back with the flag and no access token, which reads as signed out. Every step is tried
  // even when one fails, then the first failure is thrown; but settings that cannot be read now
  // (platform::SettingsUnreadableException) stop it before anything is removed.
  virtual void clear() = 0;
  // The host's logout: the removals of clear() in the same order, whatever the settings file
  // says or whether it can be read. A token removal that fails (platform::SecureStoreException)
  // ends it there, the flag and the mark kept: the user stays signed in and may try again.
  // Otherwise every later step is tried and the first failure (the settings store's) thrown at
  // the end.
  virtual void clearForLogout() = 0;
  // The stored record, read afresh. Throws NotImplementedFailure ("An operation is not
  // implemented.") when the stored token kind is empty or names no kind.
  virtual AccessTokenLocal accessToken() = 0;
  virtual void setIsAuthorized(bool isAuthorized) = 0;
  // The current token type, a blank and the current access token.
  virtual std::string authorization() = 0;
  virtual std::string refreshToken() = 0;
  // Throws the secure store's failure when a token record could not be stored now; changes
  // nothing. Asked before a request that spends the stored refresh token.
  virtual void checkTokensWritable() = 0;
  virtual std::string currentSubscriberId() = 0;
  // The mark of an account being replaced (a subscriber switch or a universal account's reload
  // under way, or cut short by a kill or a failure): while it is set, the stored tokens and the
  // cached profile may belong to two subscribers. Absent means consistent, so files written
  // before the mark existed read as consistent. Both clears remove it as well.
  virtual bool isAccountIncomplete() = 0;
  // true stores the mark; false removes it.
  virtual void setAccountIncomplete(bool isIncomplete) = 0;
  // Sets the signed-in flag and removes the mark in one change of the store: a reader never
  // finds one done without the other.
  virtual void setAuthorizedAndComplete() = 0;
};

}  // namespace qor
