#pragma once

// Internal failures of the HTTP layer. The domain's failure mappers turn every
// member of CoreException::Network into an SdkException; none reaches the host
// through a mapped operation. No member has a message or a cause of the base.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "qor/tools/exceptions/single_failure.h"
#include "qor/tools/failure.h"
#include "qor/tools/record.h"

namespace qor {

class CoreException : public Failure {
 public:
  class Network;

 protected:
  CoreException() = default;
};

class CoreException::Network : public CoreException {
 public:
  class Connection;
  class EmptyResponse;
  class SocketTimeout;
  class UnknownHost;
  class ServerError;
  class Response;
  class Unauthorized;
};

#define QOR_NETWORK_SINGLE_FAILURE(Name)                                    \
  class CoreException::Network::Name final : public CoreException::Network, \
                                             public SingleFailure<Name> {   \
    friend SingleFailure<Name>;                                             \
    Name() = default;                                                       \
    Name(const Name&) = default;                                            \
                                                                            \
   public:                                                                  \
    std::string qualifiedName() const override;                             \
  }

QOR_NETWORK_SINGLE_FAILURE(Connection);
QOR_NETWORK_SINGLE_FAILURE(EmptyResponse);
QOR_NETWORK_SINGLE_FAILURE(SocketTimeout);
QOR_NETWORK_SINGLE_FAILURE(UnknownHost);
// A request still rejected after the token was refreshed.
QOR_NETWORK_SINGLE_FAILURE(Unauthorized);

#undef QOR_NETWORK_SINGLE_FAILURE

// A server-side HTTP status; compared by value.
class CoreException::Network::ServerError final : public CoreException::Network {
 public:
  explicit ServerError(int32_t httpCode) : httpCode_(httpCode) {}
  int32_t httpCode() const { return httpCode_; }

  std::string qualifiedName() const override;
  std::string toString() const override { return recordText(*this); }
  bool equals(const Failure& other) const override;
  int32_t hash() const override { return recordHash(*this); }
  friend bool operator==(const ServerError& a, const ServerError& b) { return recordEquals(a, b); }

 private:
  int32_t httpCode_;

 public:
  static constexpr std::string_view kTypeName = "ServerError";
  static constexpr auto kFields = std::tuple{field("httpCode", &ServerError::httpCode_)};
};

// A client-error response whose body is a readable error document of the
// service. Tests for a code look in internalCodes, never in internalCode.
//
// The error message comes in two forms: as the service sent it (receivedMessage, which the
// failure mappers test), and as it may leave the SDK (message, with the request's secrets
// masked wherever the service quoted them back), which is the one a mapped failure carries and
// the one of equality, hash and text form.
class CoreException::Network::Response final : public CoreException::Network {
 public:
  // `message` serves as both forms.
  Response(int32_t httpCode, int32_t internalCode, std::vector<int32_t> internalCodes,
           std::string message)
      : Response(httpCode, internalCode, std::move(internalCodes), message, message) {}
  Response(int32_t httpCode, int32_t internalCode, std::vector<int32_t> internalCodes,
           std::string receivedMessage, std::string shownMessage)
      : httpCode_(httpCode),
        internalCode_(internalCode),
        internalCodes_(std::move(internalCodes)),
        message_(std::move(shownMessage)),
        receivedMessage_(std::move(receivedMessage)) {}
  int32_t httpCode() const { return httpCode_; }
  int32_t internalCode() const { return internalCode_; }
  const std::vector<int32_t>& internalCodes() const { return internalCodes_; }
  std::optional<std::string> message() const override { return message_; }
  // Only for deciding which failure this is; never to be shown or logged.
  const std::string& receivedMessage() const { return receivedMessage_; }

  // Whether internalCodes holds the code.
  bool hasCode(int32_t code) const;

  std::string qualifiedName() const override;
  std::string toString() const override { return recordText(*this); }
  bool equals(const Failure& other) const override;
  int32_t hash() const override { return recordHash(*this); }
  friend bool operator==(const Response& a, const Response& b) { return recordEquals(a, b); }

 private:
  int32_t httpCode_;
  int32_t internalCode_;
  std::vector<int32_t> internalCodes_;
  std::string message_;
  std::string receivedMessage_;

 public:
  static constexpr std::string_view kTypeName = "Response";
  static constexpr auto kFields = std::tuple{
      field("httpCode", &Response::httpCode_), field("internalCode", &Response::internalCode_),
      field("internalCodes", &Response::internalCodes_), field("message", &Response::message_)};
};

}  // namespace qor
