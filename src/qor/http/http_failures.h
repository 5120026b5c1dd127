#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "qor/http/http_response.h"
#include "qor/tools/failure.h"

namespace qor::http {

// Base of every failure of the HTTP client and its engines. Messages name the method, the
// scheme, host and path of the URL, never its query, a header value or a body.
class HttpException : public Failure {
 public:
  using Failure::Failure;
};

// A final response that validation rejected: 600 and above (this type exactly), or one of the
// three kinds below. The response stays readable, body included, as it was received: a reader
// of the body must mask `echoedSecrets` in any text it derives from it that leaves the SDK.
class ResponseException : public HttpException {
 public:
  // `echoedSecrets`: the request's secret values that an answer quoting the request back would
  // show (echoedSecretValuesOf in log_masking.h); never part of a message.
  ResponseException(HttpResponse response, const std::string& method,
                    std::vector<std::string> echoedSecrets = {});
  const HttpResponse& response() const { return response_; }
  int status() const { return response_.status; }
  const std::string& bodyText() const { return response_.body; }
  const std::vector<std::string>& echoedSecrets() const { return echoedSecrets_; }
  std::string qualifiedName() const override { return "qor.http.ResponseException"; }

 protected:
  ResponseException(HttpResponse response, const std::string& method, const char* kind,
                    std::vector<std::string> echoedSecrets);

 private:
  HttpResponse response_;
  std::vector<std::string> echoedSecrets_;
};

// 300 to 399: a redirect that was not followed.
class RedirectResponseException : public ResponseException {
 public:
  RedirectResponseException(HttpResponse response, const std::string& method,
                            std::vector<std::string> echoedSecrets = {});
  std::string qualifiedName() const override { return "qor.http.RedirectResponseException"; }
};

// 400 to 499.
class ClientRequestException : public ResponseException {
 public:
  ClientRequestException(HttpResponse response, const std::string& method,
                         std::vector<std::string> echoedSecrets = {});
  std::string qualifiedName() const override { return "qor.http.ClientRequestException"; }
};

// 500 to 599.
class ServerResponseException : public ResponseException {
 public:
  ServerResponseException(HttpResponse response, const std::string& method,
                          std::vector<std::string> echoedSecrets = {});
  std::string qualifiedName() const override { return "qor.http.ServerResponseException"; }
};

// The transfer failed without a response (connection lost, TLS failure, protocol error, ...).
class HttpTransportException : public HttpException {
 public:
  using HttpException::HttpException;
  std::string qualifiedName() const override { return "qor.http.HttpTransportException"; }
};

// The connection was refused or could not be made.
class ConnectException : public HttpTransportException {
 public:
  using HttpTransportException::HttpTransportException;
  std::string qualifiedName() const override { return "qor.http.ConnectException"; }
};

// The host name did not resolve.
class UnknownHostException : public HttpTransportException {
 public:
  using HttpTransportException::HttpTransportException;
  std::string qualifiedName() const override { return "qor.http.UnknownHostException"; }
};

enum class TimeoutKind { Request, Connect, Socket };

// One of the three time-outs of the request ran out.
class HttpTimeoutException : public HttpTransportException {
 public:
  HttpTimeoutException(TimeoutKind kind, const std::string& what);
  TimeoutKind kind() const { return kind_; }
  std::string qualifiedName() const override { return "qor.http.HttpTimeoutException"; }

 private:
  TimeoutKind kind_;
};

// The answer's body is longer than the request allows (HttpRequest::maxResponseBodyBytes); the
// transfer was stopped before the rest was read.
class ResponseTooLargeException : public HttpException {
 public:
  ResponseTooLargeException(std::size_t limit, const std::string& method, const std::string& url);
  std::string qualifiedName() const override { return "qor.http.ResponseTooLargeException"; }

 protected:
  explicit ResponseTooLargeException(std::string message) : HttpException(std::move(message)) {}
};

// The answer's headers are more than the engine takes (in all, or one line); the transfer was
// stopped before the body.
class ResponseHeadersTooLargeException : public ResponseTooLargeException {
 public:
  ResponseHeadersTooLargeException(std::size_t limit, const std::string& method,
                                   const std::string& url);
  std::string qualifiedName() const override { return "qor.http.ResponseHeadersTooLargeException"; }
};

// The client refused to send: plain http to a host that is not loopback, a URL it cannot read,
// or a header with a line break or NUL in it or a name that is not a token. Nothing was sent.
class InsecureRequestException : public HttpException {
 public:
  using HttpException::HttpException;
  std::string qualifiedName() const override { return "qor.http.InsecureRequestException"; }
};

// "scheme://host[:port]/path" of `url`: no user info, query or fragment, so no secret that
// travels in a query reaches a message. Unreadable URLs give "<invalid url>".
std::string describeUrl(const std::string& url);

}  // namespace qor::http
