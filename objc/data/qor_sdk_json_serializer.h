#pragma once

// The JSON serializer of an exported wire or column type, handed out by the `serializer` of its
// companion (Qor_sdkDashboardDataLocalCompanion, Qor_sdkAuthTokenRemoteCompanion,
// Qor_sdkSsoClientRegisterRemoteParamsCompanion): one object per class for the whole process,
// over the SDK's own JSON codec.
//
// - descriptor: the class's serial name and JSON keys.
// - encodeJsonValue: the compact JSON body of an object of the class, keys in declaration order
//   (an object of another class raises NSInvalidArgumentException).
// - decodeJsonText: a new object of the class read from a JSON body: keys in any order,
//   undeclared keys skipped, every declared key required. Any other text raises
//   Qor_sdkFailureException (data/qor_sdk_failure_exception.h); the failure never quotes the
//   text.
//
// The SDK's serializers are immutable and may be used on any thread; the objects they make
// belong to the calling thread.

#import <Foundation/Foundation.h>

NS_ASSUME_NONNULL_BEGIN

@class Qor_sdkRecordDescriptor;

@protocol Qor_sdkJsonSerializer <NSObject>
@property(readonly) Qor_sdkRecordDescriptor *descriptor;
- (NSString *)encodeJsonValue:(id)value;
- (id)decodeJsonText:(NSString *)text;
@end

NS_ASSUME_NONNULL_END
