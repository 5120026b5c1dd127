#import "api/qor_sdk_qor_sdk_token.h"

#import "bridge/data_class.h"

namespace {

const qor::objc::DataClassShape &tokenShape() {
  static const qor::objc::DataClassShape shape{
      "QorSdkToken",
      {qor::objc::maskedProperty("token", @selector(token)),
       qor::objc::maskedProperty("authorization", @selector(authorization))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkQorSdkToken

QOR_DATA_CLASS(tokenShape())

- (instancetype)initWithToken:(NSString *)token authorization:(NSString *)authorization {
  self = [super init];
  if (self) {
    _token = [token copy];
    _authorization = [authorization copy];
  }
  return self;
}

- (void)dealloc {
  [_authorization release];
  [_token release];
  [super dealloc];
}

- (Qor_sdkQorSdkToken *)doCopyToken:(NSString *)token authorization:(NSString *)authorization {
  return [[[Qor_sdkQorSdkToken alloc] initWithToken:token authorization:authorization] autorelease];
}

- (NSString *)component1 {
  return [self token];
}

- (NSString *)component2 {
  return [self authorization];
}

- (NSString *)token {
  return _token;
}

- (NSString *)authorization {
  return _authorization;
}

@end
