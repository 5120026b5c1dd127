/*
 * Gives the nested sign-in failures their names at run time, and gives those that carry data their
 * value comparison. Each name is a literal path handed to qualified(), so renaming a C++ class
 * does not change the text reported. Equality first settles the other failure's type, then
 * compares contents. A field added to AuthNotSuccessfulException has to enter its equals(), and
 * may enter hash() only if equals() compares it.
 */
#include "qor/api/exceptions/auth_exception.h"

#include "qor/api/exceptions/exception_names.h"
#include "qor/tools/exceptions/failure_text.h"

namespace qor {

using exception_names::qualified;

std::string AuthException::UserIdException::NotSupportLoginException::qualifiedName() const {
  return qualified("AuthException.UserIdException.NotSupportLoginException");
}

std::string AuthException::UserIdException::NotConfiguredUserRoleException::qualifiedName() const {
  return qualified("AuthException.UserIdException.NotConfiguredUserRoleException");
}

std::string AuthException::UserIdException::UserAccessException::qualifiedName() const {
  return qualified("AuthException.UserIdException.UserAccessException");
}

std::string AuthException::UserIdException::AccountLocked::qualifiedName() const {
  return qualified("AuthException.UserIdException.AccountLocked");
}

std::string AuthException::SsoException::SsoAccessCodeNotFoundOrExpiredException::qualifiedName()
    const {
  return qualified("AuthException.SsoException.SsoAccessCodeNotFoundOrExpiredException");
}

std::string AuthException::SsoException::EmptySsoIdentifierException::qualifiedName() const {
  return qualified("AuthException.SsoException.EmptySsoIdentifierException");
}

std::string AuthException::SsoException::InvalidClientIdentifierException::qualifiedName() const {
  return qualified("AuthException.SsoException.InvalidClientIdentifierException");
}

std::string AuthException::SsoException::ClientRegisteredException::qualifiedName() const {
  return qualified("AuthException.SsoException.ClientRegisteredException");
}

std::string AuthException::SsoException::SsoProviderNotFoundException::qualifiedName() const {
  return qualified("AuthException.SsoException.SsoProviderNotFoundException");
}

// The cast yields null for a failure of another type, and the && then answers false before `o` is
// dereferenced.
bool AuthException::SsoException::SsoProviderNotFoundException::equals(const Failure& other) const {
  auto* o = dynamic_cast<const SsoProviderNotFoundException*>(&other);
  return o && recordEquals(*this, *o);
}

std::string AuthException::AuthNotSuccessfulException::qualifiedName() const {
  return qualified("AuthException.AuthNotSuccessfulException");
}

// Starts with the bare class name, unlike qualifiedName(): code 7 and message "denied" give
// "AuthNotSuccessfulException(internalCode=7, message=denied, throwable=", then the cause's text
// and ")".
std::string AuthException::AuthNotSuccessfulException::toString() const {
  return "AuthNotSuccessfulException(internalCode=" + std::to_string(internalCode_) +
         ", message=" + message_ + ", throwable=" + failureText(throwable_) + ")";
}

bool AuthException::AuthNotSuccessfulException::equals(const Failure& other) const {
  auto* o = dynamic_cast<const AuthNotSuccessfulException*>(&other);
  return o && internalCode_ == o->internalCode_ && message_ == o->message_ &&
         failureEquals(throwable_, o->throwable_);
}

// Mixes the same three fields equals() compares, so equal failures hash alike as long as
// failureHash agrees with failureEquals.
int32_t AuthException::AuthNotSuccessfulException::hash() const {
  // Unsigned arithmetic wraps on overflow, where signed overflow would be undefined. With code 2,
  // text hash 3 and cause hash 5, h goes 2, 65, 2020.
  uint32_t h = static_cast<uint32_t>(internalCode_);
  h = 31u * h + static_cast<uint32_t>(textHash(message_));
  h = 31u * h + static_cast<uint32_t>(failureHash(throwable_));
  // The result may be negative: an h of 3000000000 returns -1294967296.
  return static_cast<int32_t>(h);
}

}  // namespace qor
