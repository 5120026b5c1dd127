#include "qor/domain/logic/user/usecase/get_profile_use_case.h"

#include <utility>
#include <vector>

#include "qor/domain/common/execute_catching.h"
#include "qor/domain/logic/user/usecase/read_account.h"
#include "qor/runtime/wave.h"

namespace qor {

GetProfileUseCase::GetProfileUseCase(std::shared_ptr<UserRepository> userRepository)
    : userRepository_(std::move(userRepository)) {}

asio::awaitable<void> GetProfileUseCase::execute(NoParams) {
  co_await executeAction([this] { return load(); },
                         [this] { return userRepository_->clearProfileData(); });
}

asio::awaitable<void> GetProfileUseCase::load() {
  auto* repository = userRepository_.get();
  co_await runtime::runWave({
      {true, [repository] { return repository->loadProfile(); }},
      {true, [repository] { return repository->loadPermissions(); }},
      {true, [repository] { return repository->loadFeatures(); }},
  });

  // The second wave's arguments come from what the first one stored, read once: when another
  // process removed it meanwhile the read fails instead of waiting. Read from the cache itself,
  // not from an account the host's reads may be holding meanwhile.
  const auto settings = co_await repository->getStoredUserSettings();
  const auto account = co_await readAccount(*repository);
  const auto setupId = settings.defaultHvUserSetupId;
  co_await runtime::runWave({
      {setupId > 0,
       [repository, setupId] { return repository->loadProfileQuestionOptional(setupId); }},
      {setupId > 0, [repository, setupId] { return repository->loadAppSettings(setupId); }},
      {account.isUniversal, [repository] { return repository->loadSubsidiaries(); }},
  });
}

}  // namespace qor
