#import "data/qor_sdk_sso_client_register_remote_params.h"

#import "bridge/base_private.h"
#import "bridge/data/json_serializer_impl.h"
#import "bridge/data_class.h"

namespace {

// Both the invitation key and the client identifier are credentials of the registration.
const qor::objc::DataClassShape &ssoClientRegisterRemoteParamsShape() {
  static const qor::objc::DataClassShape shape{
      "SsoClientRegisterRemoteParams",
      {qor::objc::maskedProperty("invitationKey", @selector(invitationKey)),
       qor::objc::maskedProperty("clientIdentifier", @selector(clientIdentifier)),
       qor::objc::objectProperty("clientDescription", @selector(clientDescription))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkSsoClientRegisterRemoteParams

QOR_DATA_CLASS(ssoClientRegisterRemoteParamsShape())

- (instancetype)initWithInvitationKey:(NSString *)invitationKey
                     clientIdentifier:(NSString *)clientIdentifier
                    clientDescription:(NSString *)clientDescription {
  self = [super init];
  if (self) {
    _invitationKey = [invitationKey copy];
    _clientIdentifier = [clientIdentifier copy];
    _clientDescription = [clientDescription copy];
  }
  return self;
}

- (void)dealloc {
  [_clientDescription release];
  [_clientIdentifier release];
  [_invitationKey release];
  [super dealloc];
}

- (Qor_sdkSsoClientRegisterRemoteParams *)doCopyInvitationKey:(NSString *)invitationKey
                                             clientIdentifier:(NSString *)clientIdentifier
                                            clientDescription:(NSString *)clientDescription {
  return [[[Qor_sdkSsoClientRegisterRemoteParams alloc] initWithInvitationKey:invitationKey
                                                             clientIdentifier:clientIdentifier
                                                            clientDescription:clientDescription]
      autorelease];
}

- (NSString *)component1 {
  return [self invitationKey];
}

- (NSString *)component2 {
  return [self clientIdentifier];
}

- (NSString *)component3 {
  return [self clientDescription];
}

- (NSString *)invitationKey {
  return _invitationKey;
}

- (NSString *)clientIdentifier {
  return _clientIdentifier;
}

- (NSString *)clientDescription {
  return _clientDescription;
}

@end

@implementation Qor_sdkSsoClientRegisterRemoteParamsCompanion

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.data.core.remote.models.params.sso.SsoClientRegisterRemoteParams."
         @"Companion";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (instancetype)companion {
  static Qor_sdkSsoClientRegisterRemoteParamsCompanion *const companion =
      qor::objc::createInstance([Qor_sdkSsoClientRegisterRemoteParamsCompanion class]);
  return companion;
}

- (id<Qor_sdkJsonSerializer>)serializer {
  return qor::objc::serializerOf<qor::SsoClientRegisterRemoteParams,
                                 Qor_sdkSsoClientRegisterRemoteParams>();
}

@end
