/*
 * Defines the sign-in failures in two forms. Those without data come from one macro and exist as a
 * single shared object each, while the two that carry a service code and text are records built
 * per throw. All of them are caught through AuthException or its bases; a handler for
 * UserIdException or SsoException matches none of the failures named inside it. The order of
 * definitions matters: AuthException first, then the two groups, then the failures nested in them.
 */
#pragma once

// Failures of the sign-in operations. Every member nested in UserIdException
// or SsoException derives from AuthException itself; those two classes only
// group names and have no subclasses.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/api/exceptions/feature_exception.h"

namespace qor {

class AuthException : public FeatureException {
 public:
  class UserIdException;
  class SsoException;
  class AuthNotSuccessfulException;
};

// Defined outside AuthException because a class must be complete before it can serve as a base.
class AuthException::UserIdException : public AuthException {
 public:
  class NotSupportLoginException;
  class NotConfiguredUserRoleException;
  class UserAccessException;
  class AccountLocked;
};

class AuthException::SsoException : public AuthException {
 public:
  class SsoProviderNotFoundException;
  class SsoAccessCodeNotFoundOrExpiredException;
  class EmptySsoIdentifierException;
  class InvalidClientIdentifierException;
  class ClientRegisteredException;
};

// The constructors are private and SingleFailure<Name> is the friend that can call them, so other
// code can neither create a second object nor copy one, and handlers must catch by reference. The
// macro only declares qualifiedName(); each use needs its own definition elsewhere or the program
// will not link.
#define QOR_AUTH_SINGLE_FAILURE(Group, Name)                                                  \
  class AuthException::Group::Name final : public AuthException, public SingleFailure<Name> { \
    friend SingleFailure<Name>;                                                               \
    Name() = default;                                                                         \
    Name(const Name&) = default;                                                              \
                                                                                              \
   public:                                                                                    \
    std::string qualifiedName() const override;                                               \
  }

// Each Name must already be declared inside its Group above, since the macro defines that nested
// class from outside.
QOR_AUTH_SINGLE_FAILURE(UserIdException, NotSupportLoginException);
QOR_AUTH_SINGLE_FAILURE(UserIdException, NotConfiguredUserRoleException);
QOR_AUTH_SINGLE_FAILURE(UserIdException, UserAccessException);
QOR_AUTH_SINGLE_FAILURE(UserIdException, AccountLocked);
QOR_AUTH_SINGLE_FAILURE(SsoException, SsoAccessCodeNotFoundOrExpiredException);
QOR_AUTH_SINGLE_FAILURE(SsoException, EmptySsoIdentifierException);
QOR_AUTH_SINGLE_FAILURE(SsoException, InvalidClientIdentifierException);
QOR_AUTH_SINGLE_FAILURE(SsoException, ClientRegisteredException);

#undef QOR_AUTH_SINGLE_FAILURE

// The service knows no identity provider for the SSO identifier. Internal:
// the SSO lookup answers it by registering the device, so the host never
// sees it.
class AuthException::SsoException::SsoProviderNotFoundException final : public AuthException {
 public:
  SsoProviderNotFoundException(int32_t internalCode, std::string message)
      : internalCode_(internalCode), message_(std::move(message)) {}
  int32_t internalCode() const { return internalCode_; }
  std::optional<std::string> message() const override { return message_; }

  std::string qualifiedName() const override;
  std::string toString() const override { return recordText(*this); }
  // Takes any Failure, whereas operator== below knows both types and compares the fields directly.
  bool equals(const Failure& other) const override;
  int32_t hash() const override { return recordHash(*this); }
  friend bool operator==(const SsoProviderNotFoundException& a,
                         const SsoProviderNotFoundException& b) {
    return recordEquals(a, b);
  }

 private:
  int32_t internalCode_;
  std::string message_;

 public:
  // Placed after the fields because a static member's initializer can name only members already
  // declared, and public again so the record helpers can read it.
  static constexpr std::string_view kTypeName = "SsoProviderNotFoundException";
  static constexpr auto kFields =
      std::tuple{field("internalCode", &SsoProviderNotFoundException::internalCode_),
                 field("message", &SsoProviderNotFoundException::message_)};
};

// A sign-in the service refused for a reason without a failure of its own.
// throwable is this record's own field: the base failure has no message and
// no cause.
class AuthException::AuthNotSuccessfulException final : public AuthException {
 public:
  // With throwable omitted the failure has no cause of its own, and throwable() returns null.
  AuthNotSuccessfulException(int32_t internalCode, std::string message,
                             std::exception_ptr throwable = nullptr)
      : internalCode_(internalCode),
        message_(std::move(message)),
        throwable_(std::move(throwable)) {}
  int32_t internalCode() const { return internalCode_; }
  std::optional<std::string> message() const override { return message_; }
  std::exception_ptr throwable() const override { return throwable_; }

  // With no kFields table in this class, text, equality and hash each need their own definition
  // instead of the record helpers.
  std::string qualifiedName() const override;
  std::string toString() const override;
  bool equals(const Failure& other) const override;
  int32_t hash() const override;
  friend bool operator==(const AuthNotSuccessfulException& a, const AuthNotSuccessfulException& b) {
    return a.equals(b);
  }

 private:
  int32_t internalCode_;
  std::string message_;
  std::exception_ptr throwable_;
};

}  // namespace qor
