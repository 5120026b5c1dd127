#import "api/qor_sdk_configuration_migration_params.h"

#import "api/qor_sdk_migration_token_type_params.h"
#import "bridge/data_class.h"

namespace {

const qor::objc::DataClassShape &configurationMigrationParamsShape() {
  static const qor::objc::DataClassShape shape{
      "ConfigurationMigrationParams",
      {qor::objc::objectProperty("migrationType", @selector(migrationType)),
       qor::objc::maskedProperty("token", @selector(token)),
       qor::objc::objectProperty("tokenType", @selector(tokenType)),
       qor::objc::maskedProperty("refreshToken", @selector(refreshToken)),
       qor::objc::int32Property("defaultSubscribeId", @selector(defaultSubscribeId))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkConfigurationMigrationParams

QOR_DATA_CLASS(configurationMigrationParamsShape())

- (instancetype)initWithMigrationType:(Qor_sdkMigrationTokenTypeParams *)migrationType
                                token:(NSString *)token
                            tokenType:(NSString *)tokenType
                         refreshToken:(NSString *)refreshToken
                   defaultSubscribeId:(int32_t)defaultSubscribeId {
  self = [super init];
  if (self) {
    _migrationType = [migrationType retain];
    _token = [token copy];
    _tokenType = [tokenType copy];
    _refreshToken = [refreshToken copy];
    _defaultSubscribeId = defaultSubscribeId;
  }
  return self;
}

- (void)dealloc {
  [_refreshToken release];
  [_tokenType release];
  [_token release];
  [_migrationType release];
  [super dealloc];
}

- (Qor_sdkConfigurationMigrationParams *)doCopyMigrationType:
                                             (Qor_sdkMigrationTokenTypeParams *)migrationType
                                                       token:(NSString *)token
                                                   tokenType:(NSString *)tokenType
                                                refreshToken:(NSString *)refreshToken
                                          defaultSubscribeId:(int32_t)defaultSubscribeId {
  return [[[Qor_sdkConfigurationMigrationParams alloc] initWithMigrationType:migrationType
                                                                       token:token
                                                                   tokenType:tokenType
                                                                refreshToken:refreshToken
                                                          defaultSubscribeId:defaultSubscribeId]
      autorelease];
}

- (Qor_sdkMigrationTokenTypeParams *)component1 {
  return [self migrationType];
}

- (NSString *)component2 {
  return [self token];
}

- (NSString *)component3 {
  return [self tokenType];
}

- (NSString *)component4 {
  return [self refreshToken];
}

- (int32_t)component5 {
  return [self defaultSubscribeId];
}

- (Qor_sdkMigrationTokenTypeParams *)migrationType {
  return _migrationType;
}

- (NSString *)token {
  return _token;
}

- (NSString *)tokenType {
  return _tokenType;
}

- (NSString *)refreshToken {
  return _refreshToken;
}

- (int32_t)defaultSubscribeId {
  return _defaultSubscribeId;
}

@end
