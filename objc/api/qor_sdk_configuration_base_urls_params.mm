#import "api/qor_sdk_configuration_base_urls_params.h"

#import "bridge/data_class.h"

namespace {

const qor::objc::DataClassShape &configurationBaseUrlsParamsShape() {
  static const qor::objc::DataClassShape shape{
      "ConfigurationBaseUrlsParams",
      {qor::objc::objectProperty("hvUnAuthorizedUrl", @selector(hvUnAuthorizedUrl)),
       qor::objc::objectProperty("hvAuthorizationUrl", @selector(hvAuthorizationUrl)),
       qor::objc::objectProperty("hvAuthorizedUrl", @selector(hvAuthorizedUrl)),
       qor::objc::objectProperty("jwtAuthorizationUrl", @selector(jwtAuthorizationUrl))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkConfigurationBaseUrlsParams

QOR_DATA_CLASS(configurationBaseUrlsParamsShape())

- (instancetype)initWithHvUnAuthorizedUrl:(NSString *)hvUnAuthorizedUrl
                       hvAuthorizationUrl:(NSString *)hvAuthorizationUrl
                          hvAuthorizedUrl:(NSString *)hvAuthorizedUrl
                      jwtAuthorizationUrl:(NSString *)jwtAuthorizationUrl {
  self = [super init];
  if (self) {
    _hvUnAuthorizedUrl = [hvUnAuthorizedUrl copy];
    _hvAuthorizationUrl = [hvAuthorizationUrl copy];
    _hvAuthorizedUrl = [hvAuthorizedUrl copy];
    _jwtAuthorizationUrl = [jwtAuthorizationUrl copy];
  }
  return self;
}

- (void)dealloc {
  [_jwtAuthorizationUrl release];
  [_hvAuthorizedUrl release];
  [_hvAuthorizationUrl release];
  [_hvUnAuthorizedUrl release];
  [super dealloc];
}

- (Qor_sdkConfigurationBaseUrlsParams *)doCopyHvUnAuthorizedUrl:(NSString *)hvUnAuthorizedUrl
                                             hvAuthorizationUrl:(NSString *)hvAuthorizationUrl
                                                hvAuthorizedUrl:(NSString *)hvAuthorizedUrl
                                            jwtAuthorizationUrl:(NSString *)jwtAuthorizationUrl {
  return [[[Qor_sdkConfigurationBaseUrlsParams alloc] initWithHvUnAuthorizedUrl:hvUnAuthorizedUrl
                                                             hvAuthorizationUrl:hvAuthorizationUrl
                                                                hvAuthorizedUrl:hvAuthorizedUrl
                                                            jwtAuthorizationUrl:jwtAuthorizationUrl]
      autorelease];
}

- (NSString *)component1 {
  return [self hvUnAuthorizedUrl];
}

- (NSString *)component2 {
  return [self hvAuthorizationUrl];
}

- (NSString *)component3 {
  return [self hvAuthorizedUrl];
}

- (NSString *)component4 {
  return [self jwtAuthorizationUrl];
}

- (NSString *)hvUnAuthorizedUrl {
  return _hvUnAuthorizedUrl;
}

- (NSString *)hvAuthorizationUrl {
  return _hvAuthorizationUrl;
}

- (NSString *)hvAuthorizedUrl {
  return _hvAuthorizedUrl;
}

- (NSString *)jwtAuthorizationUrl {
  return _jwtAuthorizationUrl;
}

@end
