#pragma once

// A row of table SubscriberLocal: one subsidiary, isCurrent marking the current subscriber. An
// immutable record: value equality and hash; its text is the row's multi-line form
// ("SubscriberLocal [", a line "  name: value" per field, "]"). The description field is
// read with description_, since description is the text. Main thread.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkSubscriberLocal : Qor_sdkBase {
 @private
  int32_t _id;
  NSString *_name;
  NSString *_description;
  BOOL _isCurrent;
}
- (instancetype)initWithId:(int32_t)identifier
                      name:(NSString *)name
               description:(NSString *)description
                 isCurrent:(BOOL)isCurrent;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkSubscriberLocal *)doCopyId:(int32_t)identifier
                                name:(NSString *)name
                         description:(NSString *)description
                           isCurrent:(BOOL)isCurrent;
- (int32_t)component1;
- (NSString *)component2;
- (NSString *)component3;
- (BOOL)component4;
@property(readonly) int32_t id;
@property(readonly) NSString *name;
@property(readonly) NSString *description_;
@property(readonly) BOOL isCurrent;
@end

NS_ASSUME_NONNULL_END
