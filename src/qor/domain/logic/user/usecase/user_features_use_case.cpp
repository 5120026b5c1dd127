/*
 * Answers a feature question in two steps that share one read of the cached features. Entries that
 * depend on the features alone are settled by a plain lookup; the others go on to
 * isFeatureEnabled, which reads settings, permissions, account or roles as the rule requires. The
 * two switches complement each other: an entry the lookup leaves open needs a case in the second
 * one, or the check throws.
 */
#include "qor/domain/logic/user/usecase/user_features_use_case.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "qor/domain/logic/user/usecase/read_account.h"

namespace qor {

UserFeaturesUseCase::UserFeaturesUseCase(std::shared_ptr<UserRepository> userRepository,
                                         std::shared_ptr<UserRoleUseCase> userRoleUseCase)
    : userRepository_(std::move(userRepository)), userRoleUseCase_(std::move(userRoleUseCase)) {}

namespace {

// The entries answered by one flag of the features alone; none for an entry whose rule reads
// more (or an unknown one). Every entry is named, so a new one cannot be forgotten here.
std::optional<bool> featureFlag(const Features& f, FeatureParams feature) {
  using F = FeatureParams;
  switch (feature) {
    case F::PROPOSALS:
      return f.isProposalsEnabled;
    case F::ALERTS:
      return f.isNotificationEnabled;
    case F::DECISION_ENGINE:
      return f.isDecisionEngineEnabled;
    case F::FEEDBACK:
      return f.isFeedbackEnabled;
    case F::ASSET_TAGGING:
      return f.isAssetTaggingEnabled;
    case F::CREATE_WO_BY_ASSET_TAG:
      return f.isCreateWObyAssetTagEnabled;
    // Either flag is enough, and both belong to the features, so this entry still needs no further
    // read.
    case F::SEND_AUDIT:
      return f.isSiteAuditEmailReportEnabled || f.isSitePlanningEnabled;
    case F::PROPOSALS_APPROVE_REASON:
      return f.isProposalApproveReasonEnabled;
    case F::VIDEO_CAPABILITY:
      return f.isVideoCapabilityEnabled;
    case F::DECISION_TREE_DASH:
      return f.isDecisionTreeDashEnabled;
    case F::PROPOSALS_ASSIGN_REASON:
      return f.isProposalAssignReasonEnabled;
    case F::PROVIDER_FEEDBACK:
      return f.isProviderFeedbackEnabled;
    case F::SHOW_REVIEWS_COUNTER:
      return f.isShowReviewsCounterEnabled;
    case F::INVENTORY_MANAGEMENT:
      return f.isInventoryManagementEnabled;
    case F::SHOW_ASSIGNED_TECHNICIANS:
      return f.isShowAssignedTechniciansEnabled;
    case F::APP_TUTORIAL:
      return f.isAppTutorialEnabled;
    case F::SITE_PLANNING_V2:
      return f.isSitePlanningV2Enabled;
    case F::DO_NOT_DISPATCH:
      return f.isDoNotDispatchEnabled;
    case F::FEEDBACK_CUSTOM_QUESTIONS:
      return f.isFeedbackCustomQuestionsEnabled;
    case F::BADGE_SCANNING:
      return f.isBadgeScanningEnabled;
    case F::WEATHER_TYPE:
      return f.isShowWeatherTypeEnabled;
    case F::CHECK_LIST_ASSET_TASKS:
      return f.isChecklistAssetTasksEnabled;
    case F::IGNORE_ASSET_TYPE_ID:
      return f.isIgnoreAssetTypeIdEnabled;
    case F::ASSET_FIRST_MOBILE:
      return f.isAssetFirstMobileEnabled;
    // These rules need more than the features, so they leave the switch without an answer. An
    // entry moved up from this group gets its answer before isFeatureEnabled is reached, and its
    // case there no longer runs.
    case F::UNIVERSAL:
    case F::ACCOUNT_PAYABLE_MANAGER:
    case F::MLP_INFO:
    case F::DASHBOARD:
    case F::EULA_LOGIN:
    case F::BADGE:
    case F::PROPOSALS_FUNCTIONALITY:
    case F::POWER_USER_LIGHT:
    case F::EULA_SIGN_OFF:
      break;
  }
  // Empty means "not decided here", which differs from false: a disabled flag returns an optional
  // holding false, and execute answers with it at once.
  return std::nullopt;
}

}  // namespace

asio::awaitable<bool> UserFeaturesUseCase::execute(FeatureParams feature) {
  const auto features = co_await userRepository_->getFeatures();
  // A flag entry is answered in this frame, without one of its own.
  if (auto flag = featureFlag(features, feature)) co_return *flag;
  co_return co_await isFeatureEnabled(features, feature);
}

// The features are taken by value, so the coroutine frame holds its own copy across each
// suspension and does not depend on the caller's object.
asio::awaitable<bool> UserFeaturesUseCase::isFeatureEnabled(Features f, FeatureParams feature) {
  using F = FeatureParams;
  switch (feature) {
    case F::UNIVERSAL:
      co_return co_await isUniversal();
    case F::ACCOUNT_PAYABLE_MANAGER:
      co_return (co_await userRepository_->getUserSettings()).isAccountPayableManager;
    case F::MLP_INFO:
      co_return (co_await userRepository_->getUserSettings()).isMlpUser;
    case F::DASHBOARD:
      co_return (co_await userRepository_->getUserSettings()).isDashboard;
    case F::EULA_LOGIN:
      co_return co_await isEulaLogin(f);
    case F::BADGE:
      co_return co_await isBadge(f);
    case F::PROPOSALS_FUNCTIONALITY:
      co_return co_await isProposalsEnabled(f);
    case F::POWER_USER_LIGHT:
      co_return co_await userRoleUseCase_->invoke(UserRoles::POWER_USER_LIGHT);
    // The EULA_LOGIN role alone decides this entry; the feature of the same name follows the
    // longer rule in isEulaLogin.
    case F::EULA_SIGN_OFF:
      co_return co_await userRoleUseCase_->invoke(UserRoles::EULA_LOGIN);
    // Flag entries would end here too, but execute has answered them before this call.
    default:
      break;
  }
  throw std::invalid_argument("Unknown feature");
}

asio::awaitable<bool> UserFeaturesUseCase::isUniversal() {
  co_return (co_await readAccount(*userRepository_)).isUniversal;
}

asio::awaitable<bool> UserFeaturesUseCase::isBadge(Features features) {
  // The role is read before the flag is looked at, so a failed role read fails the check even when
  // the flag is off.
  const bool hasRole = co_await userRoleUseCase_->invoke(UserRoles::BADGE);
  co_return features.isSiteAccessRulesAdministrationEnabled&& hasRole;
}

asio::awaitable<bool> UserFeaturesUseCase::isProposalsEnabled(Features features) {
  const auto settings = co_await userRepository_->getUserSettings();
  const auto permissions = co_await userRepository_->getPermissions();
  const bool maySee = permissions.isProposalRead || permissions.isProposalProcess;
  // A dashboard user needs one permission more. With the feature on, isProposalRead true and
  // isProposalEnabled false, a dashboard user gets false and any other user gets true.
  if (settings.isDashboard) {
    co_return features.isProposalsEnabled&& permissions.isProposalEnabled&& maySee;
  }
  co_return features.isProposalsEnabled&& maySee;
}

asio::awaitable<bool> UserFeaturesUseCase::isEulaLogin(Features features) {
  const auto settings = co_await userRepository_->getUserSettings();
  const bool isSuperAdmin = co_await userRoleUseCase_->invoke(UserRoles::SUPER_ADMIN);
  // True only while all three hold: the feature is on, the user lacks the super admin role and the
  // EULA is unsigned. Once isEulaSigned is true the answer is false, whatever the role.
  co_return features.isEulaLoginEnabled && !isSuperAdmin && !settings.isEulaSigned;
}

}  // namespace qor
