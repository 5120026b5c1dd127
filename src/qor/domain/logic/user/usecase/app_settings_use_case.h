#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/api/features/user/model/params/app_setting_params.h"
#include "qor/domain/common/use_case.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// Whether one of the cached application settings is on. Reads the cache only.
// Threads: the main queue. Failures: the cache read's, unchanged (none cached: a failure).
class AppSettingsUseCase final : public UseCase<AppSettingParams, bool> {
 public:
  explicit AppSettingsUseCase(std::shared_ptr<UserRepository> userRepository);

  asio::awaitable<bool> execute(AppSettingParams setting) override;

 private:
  std::shared_ptr<UserRepository> userRepository_;
};

}  // namespace qor
