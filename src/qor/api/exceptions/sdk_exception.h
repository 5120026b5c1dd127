#pragma once

// The failures the SDK hands to the host. Class parents follow what each
// failure is, not where it is declared: SdkException::NetworkException::Unauthorized
// derives from SdkException directly.
//
// Kinds:
//  - grouping classes (abstract, no fields): catch them to test membership;
//  - single shared instances: one object per process, thrown with raise() or
//    rethrown from instance(); equal only to themselves; text = qualified name;
//  - records: thrown by value; equality, hash and text form over their fields.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/exceptions/single_failure.h"
#include "qor/tools/failure.h"
#include "qor/tools/record.h"

namespace qor {

class SdkException : public Failure {
 public:
  class UnknownException;
  class NetworkException;
  class CacheException;

  // The failure that caused this one; records may answer from their own field.
  virtual std::exception_ptr throwable() const { return cause(); }

 protected:
  explicit SdkException(std::optional<std::string> message = std::nullopt,
                        std::exception_ptr throwable = nullptr)
      : Failure(std::move(message), std::move(throwable)) {}
};

// Any failure the general mapper does not recognise. message and throwable are
// also the base failure's message and cause; equality compares the throwable
// by its own equality (identity unless it is a record).
class SdkException::UnknownException final : public SdkException {
 public:
  UnknownException(std::string message, std::exception_ptr throwable);

  std::optional<std::string> message() const override { return message_; }
  std::exception_ptr throwable() const override { return throwable_; }

  std::string qualifiedName() const override;
  std::string toString() const override;
  bool equals(const Failure& other) const override;
  int32_t hash() const override;
  friend bool operator==(const UnknownException& a, const UnknownException& b) {
    return a.equals(b);
  }

 private:
  std::string message_;
  std::exception_ptr throwable_;
};

class SdkException::NetworkException : public SdkException {
 public:
  class TimeoutException;
  class ConnectionException;
  class EmptyResponseException;
  class HttpStatusException;
  class ResponseException;
  class Unauthorized;
};

class SdkException::NetworkException::TimeoutException final
    : public SdkException::NetworkException,
      public SingleFailure<TimeoutException> {
  friend SingleFailure<TimeoutException>;
  TimeoutException() = default;
  TimeoutException(const TimeoutException&) = default;

 public:
  std::string qualifiedName() const override;
};

class SdkException::NetworkException::ConnectionException final
    : public SdkException::NetworkException,
      public SingleFailure<ConnectionException> {
  friend SingleFailure<ConnectionException>;
  ConnectionException() = default;
  ConnectionException(const ConnectionException&) = default;

 public:
  std::string qualifiedName() const override;
};

class SdkException::NetworkException::EmptyResponseException final
    : public SdkException::NetworkException,
      public SingleFailure<EmptyResponseException> {
  friend SingleFailure<EmptyResponseException>;
  EmptyResponseException() = default;
  EmptyResponseException(const EmptyResponseException&) = default;

 public:
  std::string qualifiedName() const override;
};

// An HTTP status the service answered with; its message is none.
class SdkException::NetworkException::HttpStatusException final
    : public SdkException::NetworkException {
 public:
  explicit HttpStatusException(int32_t httpStatus) : httpStatus_(httpStatus) {}
  int32_t httpStatus() const { return httpStatus_; }

  std::string qualifiedName() const override;
  std::string toString() const override { return recordText(*this); }
  bool equals(const Failure& other) const override;
  int32_t hash() const override { return recordHash(*this); }
  friend bool operator==(const HttpStatusException& a, const HttpStatusException& b) {
    return recordEquals(a, b);
  }

 private:
  int32_t httpStatus_;

 public:
  static constexpr std::string_view kTypeName = "HttpStatusException";
  static constexpr auto kFields =
      std::tuple{field("httpStatus", &HttpStatusException::httpStatus_)};
};

// An error document of the service that is not a rejected authorization.
class SdkException::NetworkException::ResponseException final
    : public SdkException::NetworkException {
 public:
  ResponseException(int32_t httpStatus, int32_t internalCode, std::string message)
      : httpStatus_(httpStatus), internalCode_(internalCode), message_(std::move(message)) {}
  int32_t httpStatus() const { return httpStatus_; }
  int32_t internalCode() const { return internalCode_; }
  std::optional<std::string> message() const override { return message_; }

  std::string qualifiedName() const override;
  std::string toString() const override { return recordText(*this); }
  bool equals(const Failure& other) const override;
  int32_t hash() const override { return recordHash(*this); }
  friend bool operator==(const ResponseException& a, const ResponseException& b) {
    return recordEquals(a, b);
  }

 private:
  int32_t httpStatus_;
  int32_t internalCode_;
  std::string message_;

 public:
  static constexpr std::string_view kTypeName = "ResponseException";
  static constexpr auto kFields =
      std::tuple{field("httpStatus", &ResponseException::httpStatus_),
                 field("internalCode", &ResponseException::internalCode_),
                 field("message", &ResponseException::message_)};
};

// Declared with the network failures but derived from SdkException itself:
// catching NetworkException does not catch it.
class SdkException::NetworkException::Unauthorized final : public SdkException,
                                                           public SingleFailure<Unauthorized> {
  friend SingleFailure<Unauthorized>;
  Unauthorized() = default;
  Unauthorized(const Unauthorized&) = default;

 public:
  std::string qualifiedName() const override;
};

class SdkException::CacheException : public SdkException {
 public:
  class NoDataException;
};

class SdkException::CacheException::NoDataException final : public SdkException::CacheException,
                                                            public SingleFailure<NoDataException> {
  friend SingleFailure<NoDataException>;
  NoDataException() = default;
  NoDataException(const NoDataException&) = default;

 public:
  std::string qualifiedName() const override;
};

class ValidationParamsException : public SdkException {
 public:
  class EmptyParamsException;
};

// A required argument is empty; raised before anything is sent or stored.
class ValidationParamsException::EmptyParamsException final
    : public ValidationParamsException,
      public SingleFailure<EmptyParamsException> {
  friend SingleFailure<EmptyParamsException>;
  EmptyParamsException() = default;
  EmptyParamsException(const EmptyParamsException&) = default;

 public:
  std::string qualifiedName() const override;
};

}  // namespace qor
