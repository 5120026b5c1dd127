#include "qor/domain/logic/user/usecase/get_account_data_use_case.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "qor/domain/logic/user/usecase/no_subsidiary_failure.h"
#include "qor/domain/logic/user/usecase/read_account.h"

namespace qor {

namespace {

// The subsidiary a universal account acts for: the first with `subscriberId`, else the first of
// the list (in the cache's order, ascending ids); null for an empty list.
const Subscriber* chooseSubsidiary(const std::vector<Subscriber>& subsidiaries,
                                   int32_t subscriberId) {
  if (subsidiaries.empty()) return nullptr;
  auto match = std::find_if(subsidiaries.begin(), subsidiaries.end(),
                            [subscriberId](const Subscriber& s) { return s.id == subscriberId; });
  return match != subsidiaries.end() ? &*match : &subsidiaries.front();
}

}  // namespace

GetAccountDataUseCase::GetAccountDataUseCase(
    std::shared_ptr<GetProfileUseCase> getProfileUseCase,
    std::shared_ptr<AuthChildSubscriberUseCase> authChildSubscriberUseCase,
    std::shared_ptr<AuthRepository> authRepository, std::shared_ptr<UserRepository> userRepository)
    : getProfileUseCase_(std::move(getProfileUseCase)),
      authChildSubscriberUseCase_(std::move(authChildSubscriberUseCase)),
      authRepository_(std::move(authRepository)),
      userRepository_(std::move(userRepository)) {}

asio::awaitable<void> GetAccountDataUseCase::execute(int32_t subscriberId) {
  co_await getProfileUseCase_->invoke(NoParams{});
  const auto account = co_await readAccount(*userRepository_);
  if (account.isUniversal) {
    const auto subsidiaries = co_await userRepository_->getSubsidiaries();
    const auto* chosen = chooseSubsidiary(subsidiaries, subscriberId);
    if (chosen == nullptr) throw NoSubsidiaryFailure();
    co_await authChildSubscriberUseCase_->switchKeepingMark(chosen->id);
  }
  // One write: a kill finds the account signed in and whole, or not yet either.
  authRepository_->setAuthorizedAndComplete();
}

}  // namespace qor
