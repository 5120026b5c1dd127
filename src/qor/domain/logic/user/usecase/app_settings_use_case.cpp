/*
 * Loads the cached application settings and picks out the one flag the caller named.
 */
#include "qor/domain/logic/user/usecase/app_settings_use_case.h"

#include <stdexcept>
#include <utility>

namespace qor {

AppSettingsUseCase::AppSettingsUseCase(std::shared_ptr<UserRepository> userRepository)
    : userRepository_(std::move(userRepository)) {}

asio::awaitable<bool> AppSettingsUseCase::execute(AppSettingParams setting) {
  const auto settings = co_await userRepository_->getAppSettings();
  switch (setting) {
    case AppSettingParams::ASSET_FIRST_WORK_ORDER_CREATION:
      co_return settings.isAssetFirstWorkOrderCreation;
  }
  // Reached only by a value outside the handled enumerators, and only after the cache read has
  // succeeded.
  throw std::invalid_argument("Unknown application setting");
}

}  // namespace qor
