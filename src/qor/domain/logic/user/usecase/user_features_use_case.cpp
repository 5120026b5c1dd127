#include "qor/domain/logic/user/usecase/user_features_use_case.h"

#include <stdexcept>
#include <utility>

#include "qor/domain/logic/user/usecase/read_account.h"

namespace qor {

UserFeaturesUseCase::UserFeaturesUseCase(std::shared_ptr<UserRepository> userRepository,
                                         std::shared_ptr<UserRoleUseCase> userRoleUseCase)
    : userRepository_(std::move(userRepository)), userRoleUseCase_(std::move(userRoleUseCase)) {}

asio::awaitable<bool> UserFeaturesUseCase::execute(FeatureParams feature) {
  const auto features = co_await userRepository_->getFeatures();
  co_return co_await isFeatureEnabled(features, feature);
}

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
    case F::PROPOSALS:
      co_return f.isProposalsEnabled;
    case F::ALERTS:
      co_return f.isNotificationEnabled;
    case F::DECISION_ENGINE:
      co_return f.isDecisionEngineEnabled;
    case F::FEEDBACK:
      co_return f.isFeedbackEnabled;
    case F::ASSET_TAGGING:
      co_return f.isAssetTaggingEnabled;
    case F::CREATE_WO_BY_ASSET_TAG:
      co_return f.isCreateWObyAssetTagEnabled;
    case F::SEND_AUDIT:
      co_return f.isSiteAuditEmailReportEnabled || f.isSitePlanningEnabled;
    case F::PROPOSALS_APPROVE_REASON:
      co_return f.isProposalApproveReasonEnabled;
    case F::VIDEO_CAPABILITY:
      co_return f.isVideoCapabilityEnabled;
    case F::DECISION_TREE_DASH:
      co_return f.isDecisionTreeDashEnabled;
    case F::PROPOSALS_ASSIGN_REASON:
      co_return f.isProposalAssignReasonEnabled;
    case F::PROVIDER_FEEDBACK:
      co_return f.isProviderFeedbackEnabled;
    case F::SHOW_REVIEWS_COUNTER:
      co_return f.isShowReviewsCounterEnabled;
    case F::INVENTORY_MANAGEMENT:
      co_return f.isInventoryManagementEnabled;
    case F::EULA_LOGIN:
      co_return co_await isEulaLogin(f);
    case F::SHOW_ASSIGNED_TECHNICIANS:
      co_return f.isShowAssignedTechniciansEnabled;
    case F::APP_TUTORIAL:
      co_return f.isAppTutorialEnabled;
    case F::SITE_PLANNING_V2:
      co_return f.isSitePlanningV2Enabled;
    case F::DO_NOT_DISPATCH:
      co_return f.isDoNotDispatchEnabled;
    case F::FEEDBACK_CUSTOM_QUESTIONS:
      co_return f.isFeedbackCustomQuestionsEnabled;
    case F::BADGE_SCANNING:
      co_return f.isBadgeScanningEnabled;
    case F::WEATHER_TYPE:
      co_return f.isShowWeatherTypeEnabled;
    case F::BADGE:
      co_return co_await isBadge(f);
    case F::CHECK_LIST_ASSET_TASKS:
      co_return f.isChecklistAssetTasksEnabled;
    case F::PROPOSALS_FUNCTIONALITY:
      co_return co_await isProposalsEnabled(f);
    case F::IGNORE_ASSET_TYPE_ID:
      co_return f.isIgnoreAssetTypeIdEnabled;
    case F::POWER_USER_LIGHT:
      co_return co_await userRoleUseCase_->invoke(UserRoles::POWER_USER_LIGHT);
    case F::EULA_SIGN_OFF:
      co_return co_await userRoleUseCase_->invoke(UserRoles::EULA_LOGIN);
    case F::ASSET_FIRST_MOBILE:
      co_return f.isAssetFirstMobileEnabled;
  }
  throw std::invalid_argument("Unknown feature");
}

asio::awaitable<bool> UserFeaturesUseCase::isUniversal() {
  co_return (co_await readAccount(*userRepository_)).isUniversal;
}

asio::awaitable<bool> UserFeaturesUseCase::isBadge(Features features) {
  const bool hasRole = co_await userRoleUseCase_->invoke(UserRoles::BADGE);
  co_return features.isSiteAccessRulesAdministrationEnabled&& hasRole;
}

asio::awaitable<bool> UserFeaturesUseCase::isProposalsEnabled(Features features) {
  const auto settings = co_await userRepository_->getUserSettings();
  const auto permissions = co_await userRepository_->getPermissions();
  const bool maySee = permissions.isProposalRead || permissions.isProposalProcess;
  if (settings.isDashboard) {
    co_return features.isProposalsEnabled&& permissions.isProposalEnabled&& maySee;
  }
  co_return features.isProposalsEnabled&& maySee;
}

asio::awaitable<bool> UserFeaturesUseCase::isEulaLogin(Features features) {
  const auto settings = co_await userRepository_->getUserSettings();
  const bool isSuperAdmin = co_await userRoleUseCase_->invoke(UserRoles::SUPER_ADMIN);
  co_return features.isEulaLoginEnabled && !isSuperAdmin && !settings.isEulaSigned;
}

}  // namespace qor
