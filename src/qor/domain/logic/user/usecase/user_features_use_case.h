#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/api/features/user/model/params/feature_params.h"
#include "qor/domain/common/use_case.h"
#include "qor/domain/logic/user/model/features.h"
#include "qor/domain/logic/user/usecase/user_role_use_case.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// Whether a feature is enabled for the cached user. The cached features are read first for
// every entry, so every check fails while none are cached; the rule of the entry then reads one
// feature flag, or the user's settings, permissions, account or roles. Reads are made one after
// another, all of them whatever an earlier one answered. No network call.
//
// Threads: the main queue. Failures: the first failed cache read's, unchanged.
class UserFeaturesUseCase final : public UseCase<FeatureParams, bool> {
 public:
  UserFeaturesUseCase(std::shared_ptr<UserRepository> userRepository,
                      std::shared_ptr<UserRoleUseCase> userRoleUseCase);

  asio::awaitable<bool> execute(FeatureParams feature) override;

 private:
  asio::awaitable<bool> isFeatureEnabled(Features features, FeatureParams feature);
  asio::awaitable<bool> isUniversal();
  asio::awaitable<bool> isBadge(Features features);
  asio::awaitable<bool> isProposalsEnabled(Features features);
  asio::awaitable<bool> isEulaLogin(Features features);

  std::shared_ptr<UserRepository> userRepository_;
  std::shared_ptr<UserRoleUseCase> userRoleUseCase_;
};

}  // namespace qor
