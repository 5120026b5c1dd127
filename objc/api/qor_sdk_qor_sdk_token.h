#pragma once

// The current tokens, the result of the token read-out and refresh. An immutable record: value
// equality and hash over the real values; both values are secrets, so the text shows a mask in
// their place: "QorSdkToken(token=****, authorization=****)". Main thread.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkQorSdkToken : Qor_sdkBase {
 @private
  NSString *_token;
  NSString *_authorization;
}
- (instancetype)initWithToken:(NSString *)token authorization:(NSString *)authorization;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkQorSdkToken *)doCopyToken:(NSString *)token authorization:(NSString *)authorization;
- (NSString *)component1;
- (NSString *)component2;
@property(readonly) NSString *token;
@property(readonly) NSString *authorization;
@end

NS_ASSUME_NONNULL_END
