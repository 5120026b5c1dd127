/*
 * Translates failures between C++ exceptions and the flat FailureView, and wraps Objective-C
 * objects so that they can travel as C++ exceptions. inspectFailure rethrows the pointer and sorts
 * by what it catches: a carried Objective-C object, a Failure, another std::exception, or anything
 * else. A Failure goes to describe, which looks for its exact type in the table of single failures
 * and then tries the types that carry data. singleFailure reads the same table from kind to
 * exception, and makeObjcFailure builds the carriers that inspectFailure later recognises.
 */
#include "bridge/failure_inspection.h"

#include <cxxabi.h>

#include <array>
#include <cstdlib>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "qor/api/exceptions/auth_exception.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/api/exceptions/user_feature_exception.h"
#include "qor/tools/failure.h"

namespace qor::objc {
namespace {

using NetworkException = SdkException::NetworkException;
using UserIdException = AuthException::UserIdException;
using SsoException = AuthException::SsoException;

// One row per failure that has no data of its own: its kind, its exact type and the accessor of
// its shared exception pointer.
struct Single {
  FailureKind kind;
  std::type_index type;
  const std::exception_ptr& (*instance)();
};

template <class T>
Single single(FailureKind kind) {
  return {kind, typeid(T), &SingleFailure<T>::instance};
}

// In the order of FailureKind.
const std::array<Single, kSingleFailureCount>& singles() {
  // singleFailure indexes this table by the numeric value of the kind, so two swapped rows compile
  // but hand out the wrong failure. A missing row does not compile, because std::type_index has no
  // default constructor.
  static const std::array<Single, kSingleFailureCount> table{
      single<NetworkException::TimeoutException>(FailureKind::kTimeout),
      single<NetworkException::ConnectionException>(FailureKind::kConnection),
      single<NetworkException::EmptyResponseException>(FailureKind::kEmptyResponse),
      single<NetworkException::Unauthorized>(FailureKind::kUnauthorized),
      single<SdkException::CacheException::NoDataException>(FailureKind::kNoData),
      single<ValidationParamsException::EmptyParamsException>(FailureKind::kEmptyParams),
      single<UserFeatureException::UniversalUserOnlyException>(FailureKind::kUniversalUserOnly),
      single<UserFeatureException::AuthorizedUserOnlyException>(FailureKind::kAuthorizedUserOnly),
      single<UserIdException::NotSupportLoginException>(FailureKind::kNotSupportLogin),
      single<UserIdException::NotConfiguredUserRoleException>(FailureKind::kNotConfiguredUserRole),
      single<UserIdException::UserAccessException>(FailureKind::kUserAccess),
      single<UserIdException::AccountLocked>(FailureKind::kAccountLocked),
      single<SsoException::SsoAccessCodeNotFoundOrExpiredException>(
          FailureKind::kSsoAccessCodeNotFoundOrExpired),
      single<SsoException::EmptySsoIdentifierException>(FailureKind::kEmptySsoIdentifier),
      single<SsoException::InvalidClientIdentifierException>(FailureKind::kInvalidClientIdentifier),
      single<SsoException::ClientRegisteredException>(FailureKind::kClientRegistered),
  };
  return table;
}

// What every failure carrying an Objective-C object answers: the object's own answers.
class ObjcCarrier {
 public:
  // The object must not be null, since object() dereferences it unchecked.
  explicit ObjcCarrier(std::shared_ptr<const ObjcFailureObject> object)
      : object_(std::move(object)) {}
  const ObjcFailureObject& object() const { return *object_; }

 private:
  // Shared, so copies of the exception keep referring to the same object.
  std::shared_ptr<const ObjcFailureObject> object_;
};

// Base decides which C++ handlers catch the failure, while the ObjcCarrier base lets
// inspectFailure find the object whatever Base is.
template <class Base>
class ObjcFailure : public Base, public ObjcCarrier {
 public:
  explicit ObjcFailure(std::shared_ptr<const ObjcFailureObject> object)
      : ObjcCarrier(std::move(object)) {}

  std::optional<std::string> message() const override { return object().message(); }
  std::string qualifiedName() const override { return object().qualifiedName(); }
  std::string toString() const override { return object().text(); }
  bool equals(const Failure& other) const override {
    // A cross-cast, as Failure and ObjcCarrier are separate bases. A failure that carries no
    // object is never equal to one that does, but carriers with different Base types can be equal.
    const auto* carrier = dynamic_cast<const ObjcCarrier*>(&other);
    return carrier != nullptr && object().equals(carrier->object());
  }
  int32_t hash() const override { return object().hash(); }
};

// Caught by handlers for SdkException, and therefore also has to answer throwable from the object.
class ObjcSdkException final : public ObjcFailure<SdkException> {
 public:
  using ObjcFailure::ObjcFailure;
  std::exception_ptr throwable() const override { return object().throwable(); }
};

std::string typeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free. If demangling fails, the raw name
  // is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

void describe(const Failure& failure, FailureView& view) {
  for (const Single& single : singles()) {
    // Compares the dynamic type exactly, so a subclass of a listed type does not match here and
    // goes on to the casts below.
    if (single.type == typeid(failure)) {
      view.kind = single.kind;
      return;
    }
  }
  // These casts accept subclasses too, and the first match wins. Each branch fills just the fields
  // its type provides; the others keep their defaults.
  if (const auto* unknown = dynamic_cast<const SdkException::UnknownException*>(&failure)) {
    view.kind = FailureKind::kUnknown;
    view.message = unknown->message();
    view.throwable = unknown->throwable();
  } else if (const auto* status =
                 dynamic_cast<const NetworkException::HttpStatusException*>(&failure)) {
    view.kind = FailureKind::kHttpStatus;
    view.httpStatus = status->httpStatus();
  } else if (const auto* response =
                 dynamic_cast<const NetworkException::ResponseException*>(&failure)) {
    view.kind = FailureKind::kResponse;
    view.httpStatus = response->httpStatus();
    view.internalCode = response->internalCode();
    view.message = response->message();
  } else if (const auto* refused =
                 dynamic_cast<const AuthException::AuthNotSuccessfulException*>(&failure)) {
    view.kind = FailureKind::kAuthNotSuccessful;
    view.internalCode = refused->internalCode();
    view.message = refused->message();
    view.throwable = refused->throwable();
  } else if (const auto* notFound =
                 dynamic_cast<const SsoException::SsoProviderNotFoundException*>(&failure)) {
    view.kind = FailureKind::kSsoProviderNotFound;
    view.internalCode = notFound->internalCode();
    view.message = notFound->message();
  } else {
    view.kind = FailureKind::kOther;
    view.typeName = failure.qualifiedName();
    view.message = failure.message();
    view.text = failure.toString();
    // For a failure outside the known kinds, throwable holds its cause.
    view.throwable = failure.cause();
  }
}

}  // namespace

// A null pointer gives a default view. As the function is noexcept, an exception thrown while the
// view is being filled ends the process.
FailureView inspectFailure(const std::exception_ptr& failure) noexcept {
  FailureView view;
  if (!failure) return view;
  try {
    std::rethrow_exception(failure);
  } catch (const ObjcCarrier& carrier) {
    view.kind = FailureKind::kObjc;
    view.identity = &carrier;
    view.objcObject = carrier.object().object();
  } catch (const Failure& known) {
    // The address lies inside the exception object, so it is meaningful only while some exception
    // pointer keeps that object alive.
    view.identity = &known;
    describe(known, view);
  } catch (const std::exception& foreign) {
    view.identity = &foreign;
    view.typeName = typeName(typeid(foreign));
    std::string what = foreign.what();
    // A std::runtime_error with "disk full" gives the text "std::runtime_error: disk full" and the
    // message "disk full". With an empty what(), the text is the type name alone and message stays
    // unset.
    view.text = what.empty() ? view.typeName : view.typeName + ": " + what;
    if (!what.empty()) view.message = std::move(what);
  } catch (...) {
    view.typeName = "unknown exception";
    view.text = view.typeName;
  }
  return view;
}

const std::exception_ptr& singleFailure(FailureKind kind) {
  // A kind numbered kSingleFailureCount or above has no row, and at() throws std::out_of_range.
  return singles().at(static_cast<std::size_t>(kind)).instance();
}

std::exception_ptr makeObjcFailure(std::shared_ptr<const ObjcFailureObject> object,
                                   bool sdkException) {
  // With sdkException false the result is a plain Failure, which handlers for SdkException do not
  // catch. Both forms come back from inspectFailure as kObjc.
  if (sdkException) return std::make_exception_ptr(ObjcSdkException(std::move(object)));
  return std::make_exception_ptr(ObjcFailure<Failure>(std::move(object)));
}

}  // namespace qor::objc
