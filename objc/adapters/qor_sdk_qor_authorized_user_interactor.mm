#import "adapters/qor_sdk_qor_authorized_user_interactor.h"

#import "adapters/interactor_core.h"
#import "adapters/interactor_factory.h"
#import "core/stream_objects.h"
#import "protocols/qor_sdk_qor_authorized_user_wrapper.h"

namespace {
using AuthorizedUserCore = qor::objc::InteractorCore<qor::QorAuthorizedUser>;
}  // namespace

@implementation Qor_sdkQorAuthorizedUserInteractor

QOR_INTERACTOR(qor::QorAuthorizedUser, "QorAuthorizedUserInteractor", "initWithHvUser:")

- (instancetype)initWithHvUser:(id<Qor_sdkQorAuthorizedUser>)hvUser {
  return [self qor_initWithCore:qor::objc::coreForObject<qor::QorAuthorizedUser>(
                                    self, hvUser, "Qor_sdkQorAuthorizedUser",
                                    &qor::objc::sdkQorAuthorizedUserOf, _cmd)];
}

- (Qor_sdkHvFlow *)subscribeUser {
  const AuthorizedUserCore &core = *static_cast<AuthorizedUserCore *>(_qorCore);
  if (core.api())
    return qor::objc::makeHvFlow(qor::objc::objectFlowOf(core.api()->subscribeUser()));
  id<Qor_sdkQorAuthorizedUser> api = core.host();
  id stream = qor::objc::askHost(^id {
    return [api subscribeUser];
  });
  return qor::objc::makeHvFlow(
      qor::objc::objectFlowOf(stream, qor::objc::userValues(), @selector(subscribeUser)));
}

- (Qor_sdkHvFlow *)subscribeSubsidiaries {
  const AuthorizedUserCore &core = *static_cast<AuthorizedUserCore *>(_qorCore);
  if (core.api()) {
    return qor::objc::makeHvFlow(qor::objc::objectFlowOf(core.api()->subscribeSubsidiaries()));
  }
  id<Qor_sdkQorAuthorizedUser> api = core.host();
  id stream = qor::objc::askHost(^id {
    return [api subscribeSubsidiaries];
  });
  return qor::objc::makeHvFlow(qor::objc::objectFlowOf(stream, qor::objc::subscriberListValues(),
                                                       @selector(subscribeSubsidiaries)));
}

- (void)refreshUserProfileCallback:(void (^)(Qor_sdkHvResult *))callback {
  const AuthorizedUserCore &core = *static_cast<AuthorizedUserCore *>(_qorCore);
  if (core.api()) {
    return core.call<void>(self, callback,
                           [api = core.api()] { return api->refreshUserProfile(); });
  }
  qor::objc::ObjcRef host(core.host());
  core.callHost(self, callback, @selector(refreshUserProfileWithCompletionHandler:),
                qor::objc::ReplyKind::kUnit, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorAuthorizedUser> api = host.get();
                  [api refreshUserProfileWithCompletionHandler:done];
                });
}

- (void)getUserIdCallback:(void (^)(Qor_sdkHvResult<Qor_sdkInt *> *))callback {
  const AuthorizedUserCore &core = *static_cast<AuthorizedUserCore *>(_qorCore);
  if (core.api()) {
    return core.call<int32_t>(self, callback, [api = core.api()] { return api->getUserId(); });
  }
  qor::objc::ObjcRef host(core.host());
  core.callHost(self, callback, @selector(getUserIdWithCompletionHandler:),
                qor::objc::ReplyKind::kInt, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorAuthorizedUser> api = host.get();
                  [api getUserIdWithCompletionHandler:done];
                });
}

- (void)setCurrentSubscriberSubscriberId:(int32_t)subscriberId
                                callback:(void (^)(Qor_sdkHvResult *))callback {
  const AuthorizedUserCore &core = *static_cast<AuthorizedUserCore *>(_qorCore);
  if (core.api()) {
    return core.call<void>(self, callback, [api = core.api(), subscriberId] {
      return api->setCurrentSubscriber(subscriberId);
    });
  }
  qor::objc::ObjcRef host(core.host());
  core.callHost(self, callback, @selector(setCurrentSubscriberSubscriberId:completionHandler:),
                qor::objc::ReplyKind::kUnit, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorAuthorizedUser> api = host.get();
                  [api setCurrentSubscriberSubscriberId:subscriberId completionHandler:done];
                });
}

- (void)logoutCallback:(void (^)(Qor_sdkHvResult *))callback {
  const AuthorizedUserCore &core = *static_cast<AuthorizedUserCore *>(_qorCore);
  if (core.api())
    return core.call<void>(self, callback, [api = core.api()] { return api->logout(); });
  qor::objc::ObjcRef host(core.host());
  core.callHost(self, callback, @selector(logoutWithCompletionHandler:),
                qor::objc::ReplyKind::kUnit, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorAuthorizedUser> api = host.get();
                  [api logoutWithCompletionHandler:done];
                });
}

- (void)isQuestionOptionalCallback:(void (^)(Qor_sdkHvResult<Qor_sdkBoolean *> *))callback {
  const AuthorizedUserCore &core = *static_cast<AuthorizedUserCore *>(_qorCore);
  if (core.api()) {
    return core.call<bool>(self, callback,
                           [api = core.api()] { return api->isQuestionOptional(); });
  }
  qor::objc::ObjcRef host(core.host());
  core.callHost(self, callback, @selector(isQuestionOptionalWithCompletionHandler:),
                qor::objc::ReplyKind::kBoolean, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorAuthorizedUser> api = host.get();
                  [api isQuestionOptionalWithCompletionHandler:done];
                });
}

- (void)getDefaultUserSetupIdCallback:(void (^)(Qor_sdkHvResult<Qor_sdkInt *> *))callback {
  const AuthorizedUserCore &core = *static_cast<AuthorizedUserCore *>(_qorCore);
  if (core.api()) {
    return core.call<int32_t>(self, callback,
                              [api = core.api()] { return api->getDefaultUserSetupId(); });
  }
  qor::objc::ObjcRef host(core.host());
  core.callHost(self, callback, @selector(getDefaultUserSetupIdWithCompletionHandler:),
                qor::objc::ReplyKind::kInt, ^(qor::objc::CompletionBlock done) {
                  id<Qor_sdkQorAuthorizedUser> api = host.get();
                  [api getDefaultUserSetupIdWithCompletionHandler:done];
                });
}

@end

namespace qor::objc {

Qor_sdkQorAuthorizedUserInteractor *makeInteractor(std::shared_ptr<QorAuthorizedUser> api) {
  return newInteractor([Qor_sdkQorAuthorizedUserInteractor class], std::move(api));
}

}  // namespace qor::objc
