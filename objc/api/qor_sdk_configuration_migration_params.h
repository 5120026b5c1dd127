#pragma once

// The tokens of a login the host made earlier, which it passes to the migration. An immutable
// record: value equality and hash over the real values (the token type entry by identity); token
// and refreshToken are secrets, so the text shows a mask in their place:
// "ConfigurationMigrationParams(migrationType=JWT_TOKEN, token=****, tokenType=Bearer,
// refreshToken=****, defaultSubscribeId=5)". Main thread.

#import "base/qor_sdk_base.h"

NS_ASSUME_NONNULL_BEGIN

@class Qor_sdkMigrationTokenTypeParams;

@interface Qor_sdkConfigurationMigrationParams : Qor_sdkBase {
 @private
  Qor_sdkMigrationTokenTypeParams *_migrationType;
  NSString *_token;
  NSString *_tokenType;
  NSString *_refreshToken;
  int32_t _defaultSubscribeId;
}
- (instancetype)initWithMigrationType:(Qor_sdkMigrationTokenTypeParams *)migrationType
                                token:(NSString *)token
                            tokenType:(NSString *)tokenType
                         refreshToken:(NSString *)refreshToken
                   defaultSubscribeId:(int32_t)defaultSubscribeId;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkConfigurationMigrationParams *)doCopyMigrationType:
                                             (Qor_sdkMigrationTokenTypeParams *)migrationType
                                                       token:(NSString *)token
                                                   tokenType:(NSString *)tokenType
                                                refreshToken:(NSString *)refreshToken
                                          defaultSubscribeId:(int32_t)defaultSubscribeId;
- (Qor_sdkMigrationTokenTypeParams *)component1;
- (NSString *)component2;
- (NSString *)component3;
- (NSString *)component4;
- (int32_t)component5;
@property(readonly) Qor_sdkMigrationTokenTypeParams *migrationType;
@property(readonly) NSString *token;
@property(readonly) NSString *tokenType;
@property(readonly) NSString *refreshToken;
@property(readonly) int32_t defaultSubscribeId;
@end

NS_ASSUME_NONNULL_END
