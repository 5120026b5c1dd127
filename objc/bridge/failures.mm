#import "bridge/failures.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

#import "api/exceptions/qor_sdk_auth_exception.h"
#import "api/exceptions/qor_sdk_sdk_exception.h"
#import "api/exceptions/qor_sdk_user_feature_exception.h"
#import "api/exceptions/qor_sdk_validation_params_exception.h"
#import "bridge/autorelease_pool.h"
#import "bridge/base_private.h"
#import "bridge/hidden_failures.h"
#import "bridge/strings.h"
#import "bridge/throwable_private.h"
#import "bridge/wrapper_registry.h"

namespace qor::objc {
namespace {

Class singleClass(FailureKind kind) {
  switch (kind) {
    case FailureKind::kTimeout:
      return [Qor_sdkSdkExceptionNetworkExceptionTimeoutException class];
    case FailureKind::kConnection:
      return [Qor_sdkSdkExceptionNetworkExceptionConnectionException class];
    case FailureKind::kEmptyResponse:
      return [Qor_sdkSdkExceptionNetworkExceptionEmptyResponseException class];
    case FailureKind::kUnauthorized:
      return [Qor_sdkSdkExceptionNetworkExceptionUnauthorized class];
    case FailureKind::kNoData:
      return [Qor_sdkSdkExceptionCacheExceptionNoDataException class];
    case FailureKind::kEmptyParams:
      return [Qor_sdkValidationParamsExceptionEmptyParamsException class];
    case FailureKind::kUniversalUserOnly:
      return [Qor_sdkUserFeatureExceptionUniversalUserOnlyException class];
    case FailureKind::kAuthorizedUserOnly:
      return [Qor_sdkUserFeatureExceptionAuthorizedUserOnlyException class];
    case FailureKind::kNotSupportLogin:
      return [Qor_sdkAuthExceptionUserIdExceptionNotSupportLoginException class];
    case FailureKind::kNotConfiguredUserRole:
      return [Qor_sdkAuthExceptionUserIdExceptionNotConfiguredUserRoleException class];
    case FailureKind::kUserAccess:
      return [Qor_sdkAuthExceptionUserIdExceptionUserAccessException class];
    case FailureKind::kAccountLocked:
      return [Qor_sdkAuthExceptionUserIdExceptionAccountLocked class];
    case FailureKind::kSsoAccessCodeNotFoundOrExpired:
      return [Qor_sdkAuthExceptionSsoExceptionSsoAccessCodeNotFoundOrExpiredException class];
    case FailureKind::kEmptySsoIdentifier:
      return [Qor_sdkAuthExceptionSsoExceptionEmptySsoIdentifierException class];
    case FailureKind::kInvalidClientIdentifier:
      return [Qor_sdkAuthExceptionSsoExceptionInvalidClientIdentifierException class];
    case FailureKind::kClientRegistered:
      return [Qor_sdkAuthExceptionSsoExceptionClientRegisteredException class];
    default:
      return Nil;
  }
}

// Made together on first use and kept for the life of the process; each holds its shared C++
// instance, so the conversion back is exact.
const std::array<id, kSingleFailureCount>& singleObjects() {
  static const std::array<id, kSingleFailureCount> objects = [] {
    std::array<id, kSingleFailureCount> made{};
    for (int i = 0; i < kSingleFailureCount; ++i) {
      const auto kind = static_cast<FailureKind>(i);
      Qor_sdkThrowable* object = createInstance(singleClass(kind));
      [object qor_setCore:new FailureCore{singleFailure(kind)}];
      made[static_cast<std::size_t>(i)] = object;
    }
    return made;
  }();
  return objects;
}

NSString* _Nullable optionalText(const std::optional<std::string>& text) {
  return text ? toObjc(*text) : nil;
}

// A new object (+1) for a failure that is neither single nor Objective-C.
Qor_sdkThrowable* makeWrapper(const FailureView& view) {
  switch (view.kind) {
    case FailureKind::kUnknown:
      return [[Qor_sdkSdkExceptionUnknownException alloc]
          initWithMessage:toObjc(view.message.value_or(""))
                throwable:toObjcFailure(view.throwable)];
    case FailureKind::kHttpStatus:
      return [[Qor_sdkSdkExceptionNetworkExceptionHttpStatusException alloc]
          initWithHttpStatus:view.httpStatus];
    case FailureKind::kResponse:
      return [[Qor_sdkSdkExceptionNetworkExceptionResponseException alloc]
          initWithHttpStatus:view.httpStatus
                internalCode:view.internalCode
                     message:toObjc(view.message.value_or(""))];
    case FailureKind::kAuthNotSuccessful:
      return [[Qor_sdkAuthExceptionAuthNotSuccessfulException alloc]
          initWithInternalCode:view.internalCode
                       message:toObjc(view.message.value_or(""))
                     throwable:toObjcFailure(view.throwable)];
    case FailureKind::kSsoProviderNotFound:
      return [[Qor_sdkAuthExceptionSsoExceptionSsoProviderNotFoundException alloc]
          qor_initWithInternalCode:view.internalCode
                           message:toObjc(view.message.value_or(""))];
    default:
      return [[Qor_sdkUnexportedFailure alloc] qor_initWithTypeName:toObjc(view.typeName)
                                                               text:toObjc(view.text)
                                                            message:optionalText(view.message)
                                                              cause:toObjcFailure(view.throwable)];
  }
}

// A failure object of the Objective-C side, as C++ sees it. Every answer is asked of the object;
// C++ may ask from any thread, hence a pool per answer.
class HeldFailure final : public ObjcFailureObject {
 public:
  explicit HeldFailure(Qor_sdkThrowable* object) : object_([object retain]) {}
  ~HeldFailure() override { [object_ release]; }

  const void* object() const override { return object_; }

  std::string qualifiedName() const override {
    AutoreleasePool pool;
    return toCpp([object_ qor_typeName]);
  }

  std::optional<std::string> message() const override {
    AutoreleasePool pool;
    NSString* message = [object_ message];
    if (message == nil) return std::nullopt;
    return toCpp(message);
  }

  std::string text() const override {
    AutoreleasePool pool;
    return toCpp([object_ description]);
  }

  bool equals(const ObjcFailureObject& other) const override {
    AutoreleasePool pool;
    return [object_ isEqual:static_cast<id>(const_cast<void*>(other.object()))];
  }

  int32_t hash() const override {
    AutoreleasePool pool;
    return narrowHash([object_ hash]);
  }

  std::exception_ptr throwable() const override {
    AutoreleasePool pool;
    if (![object_ isKindOfClass:[Qor_sdkSdkException class]]) return nullptr;
    return toCppFailure([static_cast<Qor_sdkSdkException*>(object_) throwable]);
  }

 private:
  Qor_sdkThrowable* object_;
};

}  // namespace

Qor_sdkThrowable* _Nullable toObjcFailure(const std::exception_ptr& failure) {
  if (!failure) return nil;
  const FailureView view = inspectFailure(failure);
  if (isSingle(view.kind)) return singleFailureObject(view.kind);
  if (view.kind == FailureKind::kObjc) {
    return [[static_cast<id>(const_cast<void*>(view.objcObject)) retain] autorelease];
  }
  if (view.identity != nullptr) {
    if (id known = findWrapper(view.identity)) return known;
  }
  Qor_sdkThrowable* made = makeWrapper(view);
  [made qor_setCore:new FailureCore{failure, view.identity}];
  if (view.identity != nullptr) rememberWrapper(view.identity, made);
  return [made autorelease];
}

std::exception_ptr toCppFailure(Qor_sdkThrowable* _Nullable failure) {
  if (failure == nil) return nullptr;
  if (const auto* core = static_cast<const FailureCore*>([failure qor_core])) return core->failure;
  return makeObjcFailure(std::make_shared<HeldFailure>(failure),
                         [failure isKindOfClass:[Qor_sdkSdkException class]]);
}

id singleFailureObject(FailureKind kind) {
  if (!isSingle(kind)) {
    [NSException raise:NSInvalidArgumentException
                format:@"failure kind %d has no single instance", static_cast<int>(kind)];
  }
  return singleObjects()[static_cast<std::size_t>(kind)];
}

void releaseFailureCore(id owner, void* _Nullable core) {
  auto* held = static_cast<FailureCore*>(core);
  if (held == nullptr) return;
  if (held->key != nullptr) forgetWrapper(held->key, owner);
  delete held;
}

}  // namespace qor::objc
