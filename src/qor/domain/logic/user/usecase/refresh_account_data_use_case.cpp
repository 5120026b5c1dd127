#include "qor/domain/logic/user/usecase/refresh_account_data_use_case.h"

#include <algorithm>
#include <utility>

#include "qor/domain/common/private_user_codes.h"

namespace qor {

RefreshAccountDataUseCase::RefreshAccountDataUseCase(
    std::shared_ptr<GetAccountDataUseCase> getAccountDataUseCase,
    std::shared_ptr<UserFeaturesUseCase> userFeaturesUseCase,
    std::shared_ptr<UserRepository> userRepository, std::shared_ptr<AuthRepository> authRepository)
    : getAccountDataUseCase_(std::move(getAccountDataUseCase)),
      userFeaturesUseCase_(std::move(userFeaturesUseCase)),
      userRepository_(std::move(userRepository)),
      authRepository_(std::move(authRepository)) {}

asio::awaitable<void> RefreshAccountDataUseCase::execute(NoParams) {
  // The account cached by the previous load decides, before anything is reloaded.
  const bool isUniversal = co_await userFeaturesUseCase_->invoke(FeatureParams::UNIVERSAL);
  auto defaultSubscribeId = PrivateUserCodes::kNoSubscriberId;
  if (isUniversal) {
    const auto subsidiaries = co_await userRepository_->subscribeSubsidiaries().first();
    auto current = std::find_if(subsidiaries.begin(), subsidiaries.end(),
                                [](const Subscriber& s) { return s.isCurrent; });
    if (current != subsidiaries.end()) defaultSubscribeId = current->id;
    co_await authRepository_->replaceTokenForUniversalUser();
  }
  co_await getAccountDataUseCase_->invoke(defaultSubscribeId);
}

}  // namespace qor
