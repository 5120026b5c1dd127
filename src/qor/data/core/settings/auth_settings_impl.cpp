#include "qor/data/core/settings/auth_settings_impl.h"

#include <utility>

#include "qor/data/core/settings/first_failure.h"
#include "qor/platform/file_watch.h"

namespace qor {

AuthSettingsImpl::AuthSettingsImpl(std::shared_ptr<platform::SettingsStore> settings,
                                   std::shared_ptr<platform::SecureStore> secureStore)
    : settings_(settings), secure_(secureStore), tokens_(std::move(secureStore), settings) {}

void AuthSettingsImpl::setCurrentSubscriberId(const std::string& subscriberId) {
  settings_->putString(kCurrentSubscriberId, subscriberId);
}

void AuthSettingsImpl::updateAccessToken(const AccessTokenLocal& model) {
  // One atomic change: a failure never leaves a new token beside an old refresh token.
  tokens_.writeAll({{kAccessToken, model.currentUserToken},
                    {kRefreshToken, model.currentUserRefreshToken},
                    {kTokenType, model.currentUserTokenType},
                    {kLocalTokenType, std::string(tokenTypeValue(model.localTokenType))},
                    {kParentAccessToken, model.parentUserToken},
                    {kParentRefreshToken, model.parentUserRefreshToken},
                    {kParentTokenType, model.parentUserTokenType}});
}

std::string AuthSettingsImpl::token() { return tokens_.read(kAccessToken); }

bool AuthSettingsImpl::isAuthorized() {
  // The flag and the secure store's generation: one look for changes from outside.
  platform::StoreReadScope scope;
  if (!settings_->getBool(kIsAuthorized, false)) return false;
  // The flag and the tokens sit in two stores, which can part: a secure store lost, emptied or
  // damaged while the settings survived leaves nobody signed in, not a user with nothing to
  // send. Access checks ask this on every call, so once the tokens were seen behind the flag
  // they are read again only when the secure store changed since (its generation, a cheap look
  // at the file), or after a logout.
  const uint64_t generation = secure_->generation();
  if (!tokensSeen_ || generation != tokensGeneration_) {
    tokensGeneration_ = generation;
    tokensSeen_ = !tokens_.read(kAccessToken).empty();
  }
  return tokensSeen_;
}

std::string AuthSettingsImpl::parentAuthorization() {
  platform::StoreReadScope scope;  // both values from one view of the store
  auto type = tokens_.read(kParentTokenType);
  return type + " " + tokens_.read(kParentAccessToken);
}

void AuthSettingsImpl::clear() {
  // Settings that cannot be read are no sign that anyone signed out (they may say that a user,
  // of this process or another, is signed in): the session's tokens stay until they can be read.
  settings_->checkReadable();
  removeCredentials(Wipe::kCleanUp);
}

void AuthSettingsImpl::clearForLogout() { removeCredentials(Wipe::kLogout); }

void AuthSettingsImpl::removeCredentials(Wipe wipe) {
  // The tokens first: while another process holds the stores' locks, the first change of a call
  // gets the longest wait. A kill between them and the flag leaves the flag without an access
  // token, which reads as signed out.
  FirstFailure failure;
  tokensSeen_ = false;
  try {
    tokens_.removeAll({kAccessToken, kTokenType, kRefreshToken, kParentAccessToken,
                       kParentRefreshToken, kParentTokenType, kLocalTokenType});
  } catch (const platform::SecureStoreException&) {
    // The tokens are still there: a logout ends with the user signed in, to be tried again.
    if (wipe == Wipe::kLogout) throw;
    failure.keep(std::current_exception());
  } catch (...) {
    // Only the settings' clear-text copies failed: the secure items are gone, or emptied where a
    // copy stays, which hides it.
    failure.keep(std::current_exception());
  }
  failure.attempt([&] { settings_->remove(kIsAuthorized); });
  // Last: nobody is signed in any more, so a mark left by a kill here is never read.
  failure.attempt([&] { settings_->remove(kAccountIncomplete); });
  failure.rethrow();
}

AccessTokenLocal AuthSettingsImpl::accessToken() {
  platform::StoreReadScope scope;  // the record from one view of the store
  auto currentToken = tokens_.read(kAccessToken);
  auto currentRefreshToken = tokens_.read(kRefreshToken);
  auto currentType = tokens_.read(kTokenType);
  // Fails before the parent values are read when the stored kind is none of the known ones.
  auto kind = accessTokenTypeFrom(tokens_.read(kLocalTokenType));
  auto parentToken = tokens_.read(kParentAccessToken);
  auto parentRefreshToken = tokens_.read(kParentRefreshToken);
  auto parentType = tokens_.read(kParentTokenType);
  return AccessTokenLocal{
      std::move(currentToken), std::move(currentType),        std::move(currentRefreshToken), kind,
      std::move(parentToken),  std::move(parentRefreshToken), std::move(parentType)};
}

void AuthSettingsImpl::setIsAuthorized(bool isAuthorized) {
  settings_->putBool(kIsAuthorized, isAuthorized);
}

std::string AuthSettingsImpl::authorization() {
  platform::StoreReadScope scope;  // both values from one view of the store
  auto type = tokens_.read(kTokenType);
  return type + " " + tokens_.read(kAccessToken);
}

std::string AuthSettingsImpl::refreshToken() { return tokens_.read(kRefreshToken); }

void AuthSettingsImpl::checkTokensWritable() { secure_->checkWritable(); }

std::string AuthSettingsImpl::currentSubscriberId() {
  return settings_->getString(kCurrentSubscriberId, "");
}

bool AuthSettingsImpl::isAccountIncomplete() {
  return settings_->getBool(kAccountIncomplete, false);
}

void AuthSettingsImpl::setAccountIncomplete(bool isIncomplete) {
  // Removed rather than stored false: a consistent account writes nothing new to the file.
  if (isIncomplete) {
    settings_->putBool(kAccountIncomplete, true);
  } else {
    settings_->remove(kAccountIncomplete);
  }
}

void AuthSettingsImpl::setAuthorizedAndComplete() {
  settings_->changeAll({{kIsAuthorized, true}, {kAccountIncomplete, std::nullopt}});
}

}  // namespace qor
