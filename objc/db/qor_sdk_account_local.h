#pragma once

// A row of table AccountLocal: the signed-in user's account kind. An immutable record: value
// equality and hash; its text is the row's multi-line form:
//   AccountLocal [
//     id: 5
//     isUniversalUser: false
//   ]
// Main thread.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkAccountLocal : Qor_sdkBase {
 @private
  int32_t _id;
  BOOL _isUniversalUser;
}
- (instancetype)initWithId:(int32_t)identifier isUniversalUser:(BOOL)isUniversalUser;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkAccountLocal *)doCopyId:(int32_t)identifier isUniversalUser:(BOOL)isUniversalUser;
- (int32_t)component1;
- (BOOL)component2;
@property(readonly) int32_t id;
@property(readonly) BOOL isUniversalUser;
@end

NS_ASSUME_NONNULL_END
