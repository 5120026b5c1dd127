/*
 * Implements the names, text, equality and hashing of the general SDK failures. Qualified names
 * join the shared package prefix to the nested class path. UnknownException compares and hashes
 * its throwable through the failure helpers, while the two network records compare through their
 * field tables. Equality starts with a type check, so failures of different classes are never
 * equal here.
 */
#include "qor/api/exceptions/sdk_exception.h"

#include "qor/api/exceptions/exception_names.h"
#include "qor/tools/exceptions/failure_text.h"

namespace qor {

using exception_names::qualified;

// The base is initialized first and takes copies; only then are the parameters moved into the
// fields. Moving them into the base call would leave message_ and throwable_ empty.
SdkException::UnknownException::UnknownException(std::string message, std::exception_ptr throwable)
    : SdkException(message, throwable),
      message_(std::move(message)),
      throwable_(std::move(throwable)) {}

std::string SdkException::UnknownException::qualifiedName() const {
  return qualified("SdkException.UnknownException");
}

std::string SdkException::UnknownException::toString() const {
  return "UnknownException(message=" + message_ + ", throwable=" + failureText(throwable_) + ")";
}

// The cast gives null for another class, which makes the result false before any field is read.
bool SdkException::UnknownException::equals(const Failure& other) const {
  auto* o = dynamic_cast<const UnknownException*>(&other);
  return o && message_ == o->message_ && failureEquals(throwable_, o->throwable_);
}

// Uses the same two fields as equals(), so equal failures can hash alike. The arithmetic is
// unsigned so that overflow wraps: partial hashes 3 and 5 give 31 * 3 + 5 = 98.
int32_t SdkException::UnknownException::hash() const {
  uint32_t h = static_cast<uint32_t>(textHash(message_));
  h = 31u * h + static_cast<uint32_t>(failureHash(throwable_));
  return static_cast<int32_t>(h);
}

std::string SdkException::NetworkException::TimeoutException::qualifiedName() const {
  return qualified("SdkException.NetworkException.TimeoutException");
}

std::string SdkException::NetworkException::ConnectionException::qualifiedName() const {
  return qualified("SdkException.NetworkException.ConnectionException");
}

std::string SdkException::NetworkException::EmptyResponseException::qualifiedName() const {
  return qualified("SdkException.NetworkException.EmptyResponseException");
}

std::string SdkException::NetworkException::HttpStatusException::qualifiedName() const {
  return qualified("SdkException.NetworkException.HttpStatusException");
}

// Two failures with status 404 are equal, but a ResponseException with status 404 fails the cast
// and is not.
bool SdkException::NetworkException::HttpStatusException::equals(const Failure& other) const {
  auto* o = dynamic_cast<const HttpStatusException*>(&other);
  return o && recordEquals(*this, *o);
}

std::string SdkException::NetworkException::ResponseException::qualifiedName() const {
  return qualified("SdkException.NetworkException.ResponseException");
}

bool SdkException::NetworkException::ResponseException::equals(const Failure& other) const {
  auto* o = dynamic_cast<const ResponseException*>(&other);
  return o && recordEquals(*this, *o);
}

// The name follows the nesting, not the base class, so it cannot be used to test for
// NetworkException.
std::string SdkException::NetworkException::Unauthorized::qualifiedName() const {
  return qualified("SdkException.NetworkException.Unauthorized");
}

std::string SdkException::CacheException::NoDataException::qualifiedName() const {
  return qualified("SdkException.CacheException.NoDataException");
}

std::string ValidationParamsException::EmptyParamsException::qualifiedName() const {
  return qualified("ValidationParamsException.EmptyParamsException");
}

}  // namespace qor
