#import "api/qor_sdk_app_setting_params.h"

#import "bridge/enum_entries.h"
#include "qor/api/features/user/model/params/app_setting_params.h"

using qor::AppSettingParams;

namespace {

Qor_sdkAppSettingParams *entry(AppSettingParams value) {
  return qor::objc::enumEntry([Qor_sdkAppSettingParams class], value);
}

}  // namespace

@implementation Qor_sdkAppSettingParams

+ (Qor_sdkAppSettingParams *)assetFirstWorkOrderCreation {
  return entry(AppSettingParams::ASSET_FIRST_WORK_ORDER_CREATION);
}

+ (Qor_sdkArray<Qor_sdkAppSettingParams *> *)values {
  return qor::objc::enumValues<AppSettingParams>([Qor_sdkAppSettingParams class]);
}

@end
