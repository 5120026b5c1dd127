/*
 * Models the profile response as nested records that follow the shape of the JSON: the outer body
 * holds the profile, which may hold limit options, which may hold a proposal limit. The inner
 * types come first because std::optional and plain members need complete types. Each level has its
 * own member list for the record support and its own list of JSON keys. UserProfileRemoteMapper
 * then flattens the profile into UserData and fills in the defaults.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "qor/data/core/remote/models/response/user/dashboards/dashboard_remote.h"
#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// Body of the signed-in user's profile response: one profile under "UserProfile".
struct UserProfileMainRemote {
  // A proposal limit; the amount is single precision and compared by its bits.
  struct UserLimitRemote {
    // A float represents whole amounts exactly only up to 16777216; 16777217 would be held as
    // 16777216.
    float amount = 0;
    int32_t currencyId = 0;

    static constexpr std::string_view kTypeName = "UserLimitRemote";
    static constexpr auto kFields = std::tuple{field("amount", &UserLimitRemote::amount),
                                               field("currencyId", &UserLimitRemote::currencyId)};

    static constexpr std::string_view kSerialName =
        "com.halvane.qorsdk.data.core.remote.models.response.user.UserProfileMainRemote."
        "UserLimitRemote";
    // Both keys are required, so an amount does not arrive without its currency id. The choice to
    // leave a limit out is made one level up, by the optional proposalLimit.
    static constexpr auto kJsonElements =
        std::tuple{json::requiredKey("Amount", &UserLimitRemote::amount),
                   json::requiredKey("CurrencyId", &UserLimitRemote::currencyId)};

    QOR_RECORD(UserLimitRemote)
  };

  struct UserLimitOptionsRemote {
    // An options object without a limit is valid. The mapper treats it like a missing options
    // object and yields amount 0 and currency id 0.
    std::optional<UserLimitRemote> proposalLimit;

    static constexpr std::string_view kTypeName = "UserLimitOptionsRemote";
    static constexpr auto kFields =
        std::tuple{field("proposalLimit", &UserLimitOptionsRemote::proposalLimit)};

    static constexpr std::string_view kSerialName =
        "com.halvane.qorsdk.data.core.remote.models.response.user.UserProfileMainRemote."
        "UserLimitOptionsRemote";
    static constexpr auto kJsonElements =
        std::tuple{json::optionalKey("ProposalLimit", &UserLimitOptionsRemote::proposalLimit)};

    QOR_RECORD(UserLimitOptionsRemote)
  };

  struct UserProfileRemote {
    int32_t userId = 0;
    // The key is required; a JSON null under it reads as the empty text
    // rather than failing the whole profile.
    std::string name;
    std::optional<std::string> fullName;
    std::optional<std::string> email;
    // An empty optional means the service sent no list, while a present but empty vector means it
    // sent one without entries. The mapper turns both into an empty list.
    std::optional<std::vector<int32_t>> roles;
    // Each element is a record of its own with a required "SetupId"; their order is kept when the
    // mapper copies them.
    std::optional<std::vector<DashboardRemote>> dashboards;
    std::optional<bool> isDashboard;
    std::optional<bool> isUniversalUser;
    std::optional<UserLimitOptionsRemote> userLimitOptions;
    std::optional<bool> isAccountPayableManager;
    std::optional<bool> isMlpUser;
    std::optional<bool> eulaSigned;
    // The mapper replaces a missing id with 0, so the difference between "no id" and 0 exists only
    // up to that step.
    std::optional<int32_t> subscriberId;
    std::optional<int32_t> defaultHvUserSetupId;

    using R = UserProfileRemote;
    static constexpr std::string_view kTypeName = "UserProfileRemote";
    static constexpr auto kFields =
        std::tuple{field("userId", &R::userId),
                   field("name", &R::name),
                   field("fullName", &R::fullName),
                   field("email", &R::email),
                   field("roles", &R::roles),
                   field("dashboards", &R::dashboards),
                   field("isDashboard", &R::isDashboard),
                   field("isUniversalUser", &R::isUniversalUser),
                   field("userLimitOptions", &R::userLimitOptions),
                   field("isAccountPayableManager", &R::isAccountPayableManager),
                   field("isMlpUser", &R::isMlpUser),
                   field("eulaSigned", &R::eulaSigned),
                   field("subscriberId", &R::subscriberId),
                   field("defaultHvUserSetupId", &R::defaultHvUserSetupId)};

    static constexpr std::string_view kSerialName =
        "com.halvane.qorsdk.data.core.remote.models.response.user.UserProfileMainRemote."
        "UserProfileRemote";
    // Several keys differ from the members they fill: "UserName" goes to name,
    // "IsRedirectToDashboard" to isDashboard and "Limits" to userLimitOptions. Renaming a member
    // leaves the JSON format alone, while editing a key text changes what is read. Only the user
    // id and the user name must be present.
    static constexpr auto kJsonElements =
        std::tuple{json::requiredKey("UserId", &R::userId),
                   json::requiredTextNullAsEmpty("UserName", &R::name),
                   json::optionalKey("FullName", &R::fullName),
                   json::optionalKey("Email", &R::email),
                   json::optionalKey("Roles", &R::roles),
                   json::optionalKey("Dashboards", &R::dashboards),
                   json::optionalKey("IsRedirectToDashboard", &R::isDashboard),
                   json::optionalKey("IsUniversalUser", &R::isUniversalUser),
                   json::optionalKey("Limits", &R::userLimitOptions),
                   json::optionalKey("AccountPayableManager", &R::isAccountPayableManager),
                   json::optionalKey("IsMLPUser", &R::isMlpUser),
                   json::optionalKey("EulaSigned", &R::eulaSigned),
                   json::optionalKey("SubscriberId", &R::subscriberId),
                   json::optionalKey("DefaultHvUserSetupId", &R::defaultHvUserSetupId)};

    QOR_RECORD(UserProfileRemote)
  };

  // Not optional: a body has to carry the profile, whereas most values inside it may be absent.
  UserProfileRemote profile;

  static constexpr std::string_view kTypeName = "UserProfileMainRemote";
  static constexpr auto kFields = std::tuple{field("profile", &UserProfileMainRemote::profile)};

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.response.user.UserProfileMainRemote";
  static constexpr auto kJsonElements =
      std::tuple{json::requiredKey("UserProfile", &UserProfileMainRemote::profile)};

  QOR_RECORD(UserProfileMainRemote)
};

}  // namespace qor
