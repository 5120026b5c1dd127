/*
 * Builds the message of each HTTP failure once, at construction, and keeps the response and the
 * echoed secrets beside it rather than in it. The response failures share one protected
 * constructor and differ in the label they pass. URLs enter the messages built here through
 * describeUrl, which leaves out the query.
 */
#include "qor/http/http_failures.h"

#include "qor/http/url.h"

namespace qor::http {

namespace {

// With kind "Client request", method GET and status 404 the text starts "Client request(GET " and
// ends ") invalid: 404".
std::string responseMessage(const HttpResponse& response, const std::string& method,
                            const char* kind) {
  return std::string(kind) + "(" + method + " " + describeUrl(response.url) +
         ") invalid: " + std::to_string(response.status);
}

const char* timeoutName(TimeoutKind kind) {
  switch (kind) {
    case TimeoutKind::Request:
      return "Request time-out";
    case TimeoutKind::Connect:
      return "Connect time-out";
    case TimeoutKind::Socket:
      return "Socket time-out";
  }
  // Reached only by a value outside the enumerators, since each case returns.
  return "Time-out";
}

}  // namespace

ResponseException::ResponseException(HttpResponse response, const std::string& method,
                                     std::vector<std::string> echoedSecrets)
    : ResponseException(std::move(response), method, "Response", std::move(echoedSecrets)) {}

// The base is initialized before the members, so the message reads response before response_ takes
// its contents by move.
ResponseException::ResponseException(HttpResponse response, const std::string& method,
                                     const char* kind, std::vector<std::string> echoedSecrets)
    : HttpException(responseMessage(response, method, kind)),
      response_(std::move(response)),
      echoedSecrets_(std::move(echoedSecrets)) {}

// The status is not checked here or in the sibling constructors; validateResponse picks the type,
// for example this one for 304.
RedirectResponseException::RedirectResponseException(HttpResponse response,
                                                     const std::string& method,
                                                     std::vector<std::string> echoedSecrets)
    : ResponseException(std::move(response), method, "Unhandled redirect",
                        std::move(echoedSecrets)) {}

ClientRequestException::ClientRequestException(HttpResponse response, const std::string& method,
                                               std::vector<std::string> echoedSecrets)
    : ResponseException(std::move(response), method, "Client request", std::move(echoedSecrets)) {}

ServerResponseException::ServerResponseException(HttpResponse response, const std::string& method,
                                                 std::vector<std::string> echoedSecrets)
    : ResponseException(std::move(response), method, "Server error", std::move(echoedSecrets)) {}

HttpTimeoutException::HttpTimeoutException(TimeoutKind kind, const std::string& what)
    : HttpTransportException(std::string(timeoutName(kind)) + ": " + what), kind_(kind) {}

ResponseTooLargeException::ResponseTooLargeException(std::size_t limit, const std::string& method,
                                                     const std::string& url)
    : HttpException("Response body longer than " + std::to_string(limit) + " bytes (" + method +
                    " " + describeUrl(url) + ")") {}

// Hands a finished message to the protected base constructor, because the public one would speak
// of the body. Handlers that catch ResponseTooLargeException receive this failure too.
ResponseHeadersTooLargeException::ResponseHeadersTooLargeException(std::size_t limit,
                                                                   const std::string& method,
                                                                   const std::string& url)
    : ResponseTooLargeException("Refused the answer: response headers too large (over " +
                                std::to_string(limit) + " bytes; " + method + " " +
                                describeUrl(url) + ")") {}

// An unreadable URL is replaced whole, never quoted, since its text could hold a secret that
// cannot be located without parsing.
std::string describeUrl(const std::string& url) {
  auto parsed = Url::parse(url);
  if (!parsed) return "<invalid url>";
  return parsed->origin() + parsed->path;
}

}  // namespace qor::http
