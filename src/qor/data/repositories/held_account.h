#pragma once

#include <exception>
#include <memory>
#include <variant>

#include "qor/api/features/token/qor_sdk_token.h"
#include "qor/data/model/user/account_data.h"
#include "qor/data/model/user/app_settings_data.h"
#include "qor/data/model/user/features_data.h"
#include "qor/data/model/user/user_data.h"
#include "qor/data/model/user/user_permissions_data.h"
#include "qor/domain/repositories/account_hold.h"

namespace qor {

// The account the host's reads answer while an operation of this process replaces the cached
// one (UserRepository::holdCurrentAccount): what each read gave when the hold began, the failure
// included (a table with no row fails again the same way), and the token read-out with them, so
// the host never sends one account's token while it shows another. One per cache database in the
// process, shared by its SDK objects (their user and token repositories alike), so every one of
// them answers the same account; at most one snapshot at a time, since the operations that hold
// one run under the account lock.
//
// Threads: the main queue.
class HeldAccount {
 public:
  // A read's value, or the failure it ended with.
  template <class T>
  using Captured = std::variant<T, std::exception_ptr>;

  struct Snapshot {
    Captured<UserData> user;
    Captured<UserPermissionsData> permissions;
    Captured<FeaturesData> features;
    Captured<AppSettingsData> appSettings;
    // As the account stream's first value gives it: a failure when no account is cached.
    Captured<AccountData> account;
    Captured<bool> questionOptional;
    // As a signed-in getToken gives it (signedInTokenReadOut); answered only while the account
    // is marked, when the stored tokens may be another account's.
    Captured<QorSdkToken> token;
  };

  // The value, or the captured failure thrown again.
  template <class T>
  static const T& answer(const Captured<T>& captured) {
    if (const auto* failure = std::get_if<std::exception_ptr>(&captured)) {
      std::rethrow_exception(*failure);
    }
    return std::get<T>(captured);
  }

  // The snapshot being answered, or null when the reads go to the cache.
  std::shared_ptr<const Snapshot> current() const { return current_; }

  // Answers `snapshot` until the hold ends. `self` is this object, kept alive by the hold.
  static AccountHold hold(std::shared_ptr<HeldAccount> self,
                          std::shared_ptr<const Snapshot> snapshot);

 private:
  std::shared_ptr<const Snapshot> current_;
};

}  // namespace qor
