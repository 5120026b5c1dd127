/*
 * Builds a child's profile in a staging area and publishes it with a separate final call. Control
 * runs through stage and then finish; an exception from stage leaves execute before finish is
 * reached.
 */
#include "qor/domain/logic/user/usecase/get_child_profile_use_case.h"

#include <utility>

#include "qor/runtime/wave.h"

namespace qor {

GetChildProfileUseCase::GetChildProfileUseCase(
    std::shared_ptr<ChildUserRepository> childUserRepository)
    : childUserRepository_(std::move(childUserRepository)) {}

asio::awaitable<void> GetChildProfileUseCase::execute(int32_t subscriberId) {
  co_await stage(subscriberId);
  co_await finish();
}

asio::awaitable<void> GetChildProfileUseCase::stage(int32_t subscriberId) {
  // The loads capture this raw pointer, so the use case, whose shared_ptr owns the repository,
  // must live until stage ends.
  auto* repository = childUserRepository_.get();
  co_await repository->clearStagedProfile();
  co_await runtime::runWave({
      {true, [repository] { return repository->loadProfile(); }},
      {true, [repository] { return repository->loadProfilePermissions(); }},
      {true, [repository] { return repository->loadProfileFeatures(); }},
  });

  const auto settings = co_await repository->getUserSettings();
  const auto setupId = settings.defaultHvUserSetupId;
  // With setup id 0 nothing is loaded here, even for a dashboard user; with 5 and no dashboard,
  // the first two loads run.
  co_await runtime::runWave({
      {setupId > 0,
       [repository, setupId] { return repository->loadProfileQuestionOptional(setupId); }},
      {setupId > 0, [repository, setupId] { return repository->loadAppSettings(setupId); }},
      {settings.isDashboard && setupId > 0,
       [repository, subscriberId, setupId] {
         return repository->loadProfileDashboardSettings(subscriberId, setupId);
       }},
  });
}

asio::awaitable<void> GetChildProfileUseCase::finish() {
  co_await childUserRepository_->finishLoadProfile();
}

}  // namespace qor
