#pragma once

// The C++ side of converting failures (C++ only: a failure is inspected by catching it, which an
// Objective-C++ file must not do). inspectFailure says what a std::exception_ptr holds, in plain
// values the Objective-C side turns into the exported failure object; singleFailure gives the
// shared C++ object of a single-instance failure; makeObjcFailure wraps an object made on the
// Objective-C side so that it can travel as a C++ failure and come back as itself.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace qor::objc {

enum class FailureKind : uint8_t {
  // Single instances, one object per process.
  kTimeout,
  kConnection,
  kEmptyResponse,
  kUnauthorized,
  kNoData,
  kEmptyParams,
  kUniversalUserOnly,
  kAuthorizedUserOnly,
  kNotSupportLogin,
  kNotConfiguredUserRole,
  kUserAccess,
  kAccountLocked,
  kSsoAccessCodeNotFoundOrExpired,
  kEmptySsoIdentifier,
  kInvalidClientIdentifier,
  kClientRegistered,
  // Records.
  kUnknown,
  kHttpStatus,
  kResponse,
  kAuthNotSuccessful,
  kSsoProviderNotFound,
  // An object made on the Objective-C side, carried through C++ (makeObjcFailure).
  kObjc,
  // Anything else: internal failures, foreign exceptions, cancellation.
  kOther,
};

inline constexpr int kSingleFailureCount = static_cast<int>(FailureKind::kClientRegistered) + 1;

inline bool isSingle(FailureKind kind) { return static_cast<int>(kind) < kSingleFailureCount; }

struct FailureView {
  FailureKind kind = FailureKind::kOther;
  // The exception object itself; stable while an exception_ptr to it lives.
  const void* identity = nullptr;
  int32_t httpStatus = 0;
  int32_t internalCode = 0;
  std::optional<std::string> message;
  // The record's throwable (kUnknown, kAuthNotSuccessful), or the cause of a kOther failure.
  std::exception_ptr throwable;
  // kOther: its type name and its whole text.
  std::string typeName;
  std::string text;
  // kObjc: the object (an `id`), kept alive by the failure.
  const void* objcObject = nullptr;
};

// What `failure` holds; kOther with empty texts for a null pointer. Never throws.
FailureView inspectFailure(const std::exception_ptr& failure) noexcept;

// The shared object of a single-instance kind.
const std::exception_ptr& singleFailure(FailureKind kind);

// An object of the Objective-C side seen as a C++ failure. Implemented there: every answer comes
// from the object, so the host's overrides count.
class ObjcFailureObject {
 public:
  virtual ~ObjcFailureObject() = default;
  ObjcFailureObject() = default;
  ObjcFailureObject(const ObjcFailureObject&) = delete;
  ObjcFailureObject& operator=(const ObjcFailureObject&) = delete;

  // The object (an `id`); the implementation holds a reference to it.
  virtual const void* object() const = 0;
  virtual std::string qualifiedName() const = 0;
  virtual std::optional<std::string> message() const = 0;
  virtual std::string text() const = 0;
  virtual bool equals(const ObjcFailureObject& other) const = 0;
  virtual int32_t hash() const = 0;
  // Its throwable as a C++ failure, null when it has none.
  virtual std::exception_ptr throwable() const = 0;
};

// A C++ failure carrying `object`: an SdkException when `sdkException`, else a plain Failure.
std::exception_ptr makeObjcFailure(std::shared_ptr<const ObjcFailureObject> object,
                                   bool sdkException);

}  // namespace qor::objc
