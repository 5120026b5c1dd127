#import "data/qor_sdk_auth_token_remote.h"

#import "bridge/base_private.h"
#import "bridge/data/json_serializer_impl.h"

@implementation Qor_sdkAuthTokenRemote

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.data.core.remote.models.response.auth.AuthTokenRemote";
}

- (instancetype)initWithToken:(NSString *)token
                    tokenType:(NSString *)tokenType
                 refreshToken:(NSString *)refreshToken {
  self = [super init];
  if (self) {
    _token = [token copy];
    _tokenType = [tokenType copy];
    _refreshToken = [refreshToken copy];
  }
  return self;
}

- (void)dealloc {
  [_refreshToken release];
  [_tokenType release];
  [_token release];
  [super dealloc];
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

@end

@implementation Qor_sdkAuthTokenRemoteCompanion

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.data.core.remote.models.response.auth.AuthTokenRemote.Companion";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (instancetype)companion {
  static Qor_sdkAuthTokenRemoteCompanion *const companion =
      qor::objc::createInstance([Qor_sdkAuthTokenRemoteCompanion class]);
  return companion;
}

- (id<Qor_sdkJsonSerializer>)serializer {
  return qor::objc::serializerOf<qor::AuthTokenRemote, Qor_sdkAuthTokenRemote>();
}

@end
