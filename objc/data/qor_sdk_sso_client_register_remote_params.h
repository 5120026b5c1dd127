#pragma once

// The body of the SSO client registration request: the SSO identifier as the invitation key, the
// device's client identifier and the device description. An immutable record: value equality and
// hash over the real values. The invitation key and the client identifier are credentials (the
// client identifier is what the device signs in with), so the text shows a mask in their place:
// "SsoClientRegisterRemoteParams(invitationKey=****, clientIdentifier=****,
// clientDescription=iPhone)". JSON body
// {"InvitationKey":...,"ClientIdentifier":...,"ClientDescription":...} through the companion's
// serializer. Main thread.
//
// Qor_sdkSsoClientRegisterRemoteParamsCompanion: one object for the process (+companion); its
// serializer is made on first use and is the same object on every call. Any thread.

#import "base/qor_sdk_base.h"
#import "data/qor_sdk_json_serializer.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkSsoClientRegisterRemoteParams : Qor_sdkBase {
 @private
  NSString *_invitationKey;
  NSString *_clientIdentifier;
  NSString *_clientDescription;
}
- (instancetype)initWithInvitationKey:(NSString *)invitationKey
                     clientIdentifier:(NSString *)clientIdentifier
                    clientDescription:(NSString *)clientDescription;
QOR_SDK_INIT_UNAVAILABLE
- (Qor_sdkSsoClientRegisterRemoteParams *)doCopyInvitationKey:(NSString *)invitationKey
                                             clientIdentifier:(NSString *)clientIdentifier
                                            clientDescription:(NSString *)clientDescription;
- (NSString *)component1;
- (NSString *)component2;
- (NSString *)component3;
@property(readonly) NSString *invitationKey;
@property(readonly) NSString *clientIdentifier;
@property(readonly) NSString *clientDescription;
@end

@interface Qor_sdkSsoClientRegisterRemoteParamsCompanion : Qor_sdkBase
QOR_SDK_FACTORY_ONLY
+ (instancetype)companion;
- (id<Qor_sdkJsonSerializer>)serializer;
@end

NS_ASSUME_NONNULL_END
