#include "qor/domain/logic/user/usecase/refresh_account_data_use_case.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <utility>

#include "qor/domain/common/private_user_codes.h"

namespace qor {

namespace {

// The stored subscriber id as an Int; kNoSubscriberId when it is empty or not a number.
int32_t lastSubscriberId(const std::string& text) {
  int32_t id = 0;
  const auto* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, id);
  if (text.empty() || error != std::errc() || at != end) return PrivateUserCodes::kNoSubscriberId;
  return id;
}

}  // namespace

RefreshAccountDataUseCase::RefreshAccountDataUseCase(
    std::shared_ptr<GetAccountDataUseCase> getAccountDataUseCase,
    std::shared_ptr<UserFeaturesUseCase> userFeaturesUseCase,
    std::shared_ptr<UserRepository> userRepository, std::shared_ptr<AuthRepository> authRepository)
    : getAccountDataUseCase_(std::move(getAccountDataUseCase)),
      userFeaturesUseCase_(std::move(userFeaturesUseCase)),
      userRepository_(std::move(userRepository)),
      authRepository_(std::move(authRepository)) {}

asio::awaitable<void> RefreshAccountDataUseCase::execute(NoParams) {
  // The account cached by the previous load decides, before anything is reloaded. With no
  // account cached (a lost cache file) the reload decides: it goes out with the parent's tokens,
  // and a universal account it brings switches back to its subsidiary.
  const bool isCached = (co_await userRepository_->findAccount()).has_value();
  const bool isUniversal =
      !isCached || co_await userFeaturesUseCase_->invoke(FeatureParams::UNIVERSAL);
  auto defaultSubscribeId = PrivateUserCodes::kNoSubscriberId;
  if (isUniversal) {
    const auto subsidiaries = co_await userRepository_->getSubsidiaries();
    auto current = std::find_if(subsidiaries.begin(), subsidiaries.end(),
                                [](const Subscriber& s) { return s.isCurrent; });
    if (current != subsidiaries.end()) {
      defaultSubscribeId = current->id;
    } else {
      // No subsidiary marked current (a lost cache, or a reload whose switch back failed after
      // the subsidiaries were stored anew): the one the last child token was asked for.
      defaultSubscribeId = lastSubscriberId(authRepository_->currentSubscriberId());
    }
    // From the swap until the switch back, tokens and profile are not one subscriber's: marked
    // until the account load completes (a failed switch back leaves the mark).
    authRepository_->setAccountIncomplete(true);
    co_await authRepository_->replaceTokenForUniversalUser();
  }
  co_await getAccountDataUseCase_->invoke(defaultSubscribeId);
}

}  // namespace qor
