#pragma once

// The host's questions about the signed-in user's rights. Implemented by the
// domain's UserAccessInteractor. Each runs on the main queue and throws
// UserFeatureException::AuthorizedUserOnlyException while no user is signed
// in, otherwise an SdkException on failure.

#include <boost/asio.hpp>

#include "qor/api/features/user/model/params/app_setting_params.h"
#include "qor/api/features/user/model/params/feature_params.h"
#include "qor/api/features/user/model/params/user_permission_params.h"

namespace qor {

namespace asio = boost::asio;

class QorUserAccess {
 public:
  virtual ~QorUserAccess() = default;

  virtual asio::awaitable<bool> isFeatureEnabled(FeatureParams feature) = 0;
  virtual asio::awaitable<bool> isPermissionGranted(UserPermissionParams permission) = 0;
  virtual asio::awaitable<bool> isAppSettingsEnabled(AppSettingParams setting) = 0;
};

}  // namespace qor
