#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "qor/data/core/settings/secure_values.h"
#include "qor/data/datasources/settings/auth_settings.h"
#include "qor/platform/secure_store.h"
#include "qor/platform/settings_store.h"

namespace qor {

// The token store: the seven token values in the secure store (values that an earlier
// installation left under the same keys in the settings store are still read, and moved into
// the secure store when first read), the authorization flag and the current subscriber id in
// the settings store. A clear keeps, emptied, the secure item of a value whose copy it could not
// remove: the copy stays hidden, and the user reads as signed out. One instance for the process;
// it shares both stores with others.
// Threads and failures: see AuthSettings.
class AuthSettingsImpl final : public AuthSettings {
 public:
  // Settings store.
  static constexpr char kIsAuthorized[] = "isAuthorized";
  static constexpr char kCurrentSubscriberId[] = "currentSubscriberId";
  static constexpr char kAccountIncomplete[] = "isAccountIncomplete";
  // Secure store.
  static constexpr char kAccessToken[] = "accessToken";
  static constexpr char kTokenType[] = "tokenType";
  static constexpr char kRefreshToken[] = "refreshToken";
  static constexpr char kParentAccessToken[] = "parentAccessToken";
  static constexpr char kParentRefreshToken[] = "parentRefreshToken";
  static constexpr char kParentTokenType[] = "parentTokenType";
  static constexpr char kLocalTokenType[] = "localTokenType";

  AuthSettingsImpl(std::shared_ptr<platform::SettingsStore> settings,
                   std::shared_ptr<platform::SecureStore> secureStore);

  void setCurrentSubscriberId(const std::string& subscriberId) override;
  void updateAccessToken(const AccessTokenLocal& model) override;
  std::string token() override;
  bool isAuthorized() override;
  std::string parentAuthorization() override;
  void clear() override;
  void clearForLogout() override;
  AccessTokenLocal accessToken() override;
  void setIsAuthorized(bool isAuthorized) override;
  std::string authorization() override;
  std::string refreshToken() override;
  void checkTokensWritable() override;
  std::string currentSubscriberId() override;
  bool isAccountIncomplete() override;
  void setAccountIncomplete(bool isIncomplete) override;
  void setAuthorizedAndComplete() override;

 private:
  enum class Wipe { kCleanUp, kLogout };
  // The removals both clears make, in their order.
  void removeCredentials(Wipe wipe);

  std::shared_ptr<platform::SettingsStore> settings_;
  std::shared_ptr<platform::SecureStore> secure_;
  SecureValues tokens_;
  // An access token was found behind the signed-in flag since the last logout, in the secure
  // store as of tokensGeneration_.
  std::atomic<bool> tokensSeen_ = false;
  std::atomic<uint64_t> tokensGeneration_ = 0;
};

}  // namespace qor
