#import "db/qor_sdk_app_settings_local.h"

#import "bridge/data_class.h"

namespace {

const qor::objc::DataClassShape &appSettingsLocalShape() {
  using namespace qor::objc;
  static const DataClassShape shape{
      "AppSettingsLocal",
      {int32Property("id", @selector(id)),
       boolProperty("isAssetFirstWorkOrderCreation", @selector(isAssetFirstWorkOrderCreation))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkAppSettingsLocal

QOR_ROW_CLASS(appSettingsLocalShape())

- (instancetype)initWithId:(int32_t)identifier
    isAssetFirstWorkOrderCreation:(BOOL)isAssetFirstWorkOrderCreation {
  self = [super init];
  if (self) {
    _id = identifier;
    _isAssetFirstWorkOrderCreation = isAssetFirstWorkOrderCreation;
  }
  return self;
}

- (Qor_sdkAppSettingsLocal *)doCopyId:(int32_t)identifier
        isAssetFirstWorkOrderCreation:(BOOL)isAssetFirstWorkOrderCreation {
  return [[[Qor_sdkAppSettingsLocal alloc] initWithId:identifier
                        isAssetFirstWorkOrderCreation:isAssetFirstWorkOrderCreation] autorelease];
}

- (int32_t)component1 {
  return [self id];
}

- (BOOL)component2 {
  return [self isAssetFirstWorkOrderCreation];
}

- (int32_t)id {
  return _id;
}

- (BOOL)isAssetFirstWorkOrderCreation {
  return _isAssetFirstWorkOrderCreation;
}

@end
