#pragma once

// One subscriber (subsidiary) the signed-in user of a universal account may switch to; the
// subsidiaries stream delivers NSArrays of them. An immutable record: value equality and hash,
// text "Subscriber(id=3, name=North, description=Main site, isCurrent=true)". The description
// property is read with description_, since description is the text. Main thread.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkSubscriber : Qor_sdkBase {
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
- (Qor_sdkSubscriber *)doCopyId:(int32_t)identifier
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
// YES for the subscriber currently selected.
@property(readonly) BOOL isCurrent;
@end

NS_ASSUME_NONNULL_END
