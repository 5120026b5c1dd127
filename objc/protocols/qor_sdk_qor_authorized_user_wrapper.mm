#import "protocols/qor_sdk_qor_authorized_user_wrapper.h"

#import "bridge/base_private.h"

#import "core/stream_objects.h"

namespace qor::objc {

id<Qor_sdkQorAuthorizedUser> toObjc(std::shared_ptr<QorAuthorizedUser> api) {
  return wrapApi([Qor_sdkQorAuthorizedUserWrapper class], std::move(api));
}

std::shared_ptr<QorAuthorizedUser> sdkQorAuthorizedUserOf(id _Nullable object) {
  return wrappedApi<QorAuthorizedUser>([Qor_sdkQorAuthorizedUserWrapper class], object);
}

}  // namespace qor::objc

@implementation Qor_sdkQorAuthorizedUserWrapper

// Its text is that of the SDK object it answers for (the only kind it wraps).
+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.domain.logic.user.AuthorizedUserInteractor";
}

- (void)getDefaultUserSetupIdWithCompletionHandler:(void (^)(Qor_sdkInt *,
                                                             NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::answerLater<int32_t>(
      self, completionHandler,
      [api = qor::objc::sdkQorAuthorizedUserOf(self)] { return api->getDefaultUserSetupId(); });
}

- (void)getUserIdWithCompletionHandler:(void (^)(Qor_sdkInt *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::answerLater<int32_t>(
      self, completionHandler,
      [api = qor::objc::sdkQorAuthorizedUserOf(self)] { return api->getUserId(); });
}

- (void)isQuestionOptionalWithCompletionHandler:(void (^)(Qor_sdkBoolean *,
                                                          NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::answerLater<bool>(
      self, completionHandler,
      [api = qor::objc::sdkQorAuthorizedUserOf(self)] { return api->isQuestionOptional(); });
}

- (void)logoutWithCompletionHandler:(void (^)(Qor_sdkUnit *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::answerLater<void>(
      self, completionHandler,
      [api = qor::objc::sdkQorAuthorizedUserOf(self)] { return api->logout(); });
}

- (void)refreshUserProfileWithCompletionHandler:(void (^)(Qor_sdkUnit *,
                                                          NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::answerLater<void>(
      self, completionHandler,
      [api = qor::objc::sdkQorAuthorizedUserOf(self)] { return api->refreshUserProfile(); });
}

- (void)setCurrentSubscriberSubscriberId:(int32_t)subscriberId
                       completionHandler:(void (^)(Qor_sdkUnit *, NSError *))completionHandler {
  qor::objc::requireMainThread(_cmd);
  qor::objc::answerLater<void>(self, completionHandler,
                               [api = qor::objc::sdkQorAuthorizedUserOf(self), subscriberId] {
                                 return api->setCurrentSubscriber(subscriberId);
                               });
}

- (id<Qor_sdkFlow>)subscribeSubsidiaries {
  return qor::objc::makeStreamObject(
      qor::objc::objectFlowOf(qor::objc::sdkQorAuthorizedUserOf(self)->subscribeSubsidiaries()));
}

- (id<Qor_sdkFlow>)subscribeUser {
  return qor::objc::makeStreamObject(
      qor::objc::objectFlowOf(qor::objc::sdkQorAuthorizedUserOf(self)->subscribeUser()));
}

@end
