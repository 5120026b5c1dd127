/*
 * Loads a child user's profile piece by piece into the staging area, then moves the staged data to
 * the account in one final step. Each load awaits its request before calling the local store, so a
 * request that throws leaves the store call unmade. The caller decides the order of the loads and
 * when to finish or clear.
 */
#include "qor/data/repositories/child_user_repository_impl.h"

#include <utility>

namespace qor {

ChildUserRepositoryImpl::ChildUserRepositoryImpl(
    std::shared_ptr<UserLocalDataSource> userLocalDataSource,
    std::shared_ptr<UserRemoteDataSource> userRemoteDataSource,
    std::shared_ptr<const UserSettingsMapper> userSettingsMapper)
    : local_(std::move(userLocalDataSource)),
      remote_(std::move(userRemoteDataSource)),
      userSettingsMapper_(std::move(userSettingsMapper)) {}

// Call it once the wanted loads have completed; a load still waiting for its answer has not yet
// staged anything.
asio::awaitable<void> ChildUserRepositoryImpl::finishLoadProfile() {
  co_await local_->migrationChildDataToAccount();
}

// Reads the staged child user rather than the signed-in account, so loadProfile() has to complete
// first. The settings are mapped anew on each call.
asio::awaitable<UserSettings> ChildUserRepositoryImpl::getUserSettings() {
  co_return userSettingsMapper_->map(co_await local_->getChildUser());
}

asio::awaitable<void> ChildUserRepositoryImpl::loadProfileQuestionOptional(int32_t setupId) {
  co_await local_->setChildUserQuestionOptional(
      co_await remote_->isAnsweringCustomQuestionOptional(setupId));
}

asio::awaitable<void> ChildUserRepositoryImpl::loadProfilePermissions() {
  co_await local_->saveChildUserPermissions(co_await remote_->getUserPermissions());
}

asio::awaitable<void> ChildUserRepositoryImpl::loadProfile() {
  co_await local_->saveChildUserProfile(co_await remote_->getProfile());
}

// Both ids go into the request only; the staging call receives just the answer.
asio::awaitable<void> ChildUserRepositoryImpl::loadProfileDashboardSettings(int32_t subscriberId,
                                                                            int32_t setupId) {
  co_await local_->setChildProfileDashboardId(
      co_await remote_->getDashboardId(subscriberId, setupId));
}

asio::awaitable<void> ChildUserRepositoryImpl::loadProfileFeatures() {
  co_await local_->saveChildUserFeatures(co_await remote_->getFeatures());
}

asio::awaitable<void> ChildUserRepositoryImpl::loadAppSettings(int32_t setupId) {
  co_await local_->saveChildAppSettings(co_await remote_->getAppSettings(setupId));
}

// Drops what was staged instead of migrating it, the alternative ending to finishLoadProfile().
asio::awaitable<void> ChildUserRepositoryImpl::clearStagedProfile() {
  co_await local_->clearChildProfile();
}

}  // namespace qor
