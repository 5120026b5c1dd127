#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qor/data/model/user/app_settings_data.h"
#include "qor/data/model/user/features_data.h"
#include "qor/data/model/user/user_data.h"
#include "qor/data/model/user/user_permissions_data.h"
#include "qor/tools/failure.h"

namespace qor {

// Where a child subscriber's profile is collected, part by part, before it replaces the cached
// profile in one step. In memory only; one instance per process, created empty by the
// composition root and held by the user cache store alone. Not synchronised: main queue only.
// The entries correspond to the staging keys of UserLocalDataSourceImpl.
struct ChildProfileStaging {
  std::optional<UserData> profile;                 // "childUserProfile", required
  std::optional<FeaturesData> features;            // "childUserFeatures", required
  std::optional<UserPermissionsData> permissions;  // "childUserPermissions", required
  std::optional<bool> questionOptional;            // "childUserQuestionOptional"
  std::optional<int32_t> dashboardId;              // "childUserDashboardId"
  std::optional<AppSettingsData> appSettings;      // "childAppSettings"

  void clear() { *this = ChildProfileStaging{}; }
};

// A required staging entry was missing when it was asked for. The message names the key.
class MissingStagedEntryFailure : public Failure {
 public:
  explicit MissingStagedEntryFailure(std::string_view key)
      : Failure("No child profile data staged under \"" + std::string(key) + "\"") {}
  std::string qualifiedName() const override {
    return "com.halvane.qorsdk.data.core.local.user.MissingStagedEntryFailure";
  }
};

}  // namespace qor
