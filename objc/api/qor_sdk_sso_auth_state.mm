#import "api/qor_sdk_sso_auth_state.h"

#import "bridge/base_private.h"
#import "bridge/data_class.h"

namespace {

const qor::objc::DataClassShape &ssoUrlShape() {
  static const qor::objc::DataClassShape shape{"SsoUrl",
                                               {qor::objc::objectProperty("url", @selector(url))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkSsoAuthState

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.api.features.auth.SsoAuthState";
}

- (instancetype)init {
  return [super init];
}

+ (instancetype)new {
  return [[self alloc] init];
}

@end

@implementation Qor_sdkSsoAuthStateSsoUrl

QOR_DATA_CLASS(ssoUrlShape())

- (instancetype)initWithUrl:(NSString *)url {
  self = [super init];
  if (self) _url = [url copy];
  return self;
}

- (void)dealloc {
  [_url release];
  [super dealloc];
}

- (Qor_sdkSsoAuthStateSsoUrl *)doCopyUrl:(NSString *)url {
  return [[[Qor_sdkSsoAuthStateSsoUrl alloc] initWithUrl:url] autorelease];
}

- (NSString *)component1 {
  return [self url];
}

- (NSString *)url {
  return _url;
}

@end

@implementation Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.api.features.auth.SsoAuthState.SsoClientRegistrationSuccessful";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful *)ssoClientRegistrationSuccessful {
  static Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful *const instance =
      qor::objc::createInstance([Qor_sdkSsoAuthStateSsoClientRegistrationSuccessful class]);
  return instance;
}

@end
