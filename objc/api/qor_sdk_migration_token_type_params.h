#pragma once

// The kind of token the host hands over in the migration: an access token or a JWT.
// Entries in declaration order; each class method returns the same object on every call (see
// Qor_sdkEnum), and `values` returns them all in a new array. Any thread.

#import "base/qor_sdk_array.h"
#import "base/qor_sdk_enum.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkMigrationTokenTypeParams : Qor_sdkEnum
+ (Qor_sdkMigrationTokenTypeParams *)accessToken;
+ (Qor_sdkMigrationTokenTypeParams *)jwtToken;
+ (Qor_sdkArray<Qor_sdkMigrationTokenTypeParams *> *)values;
@end

NS_ASSUME_NONNULL_END
