#pragma once

#include <boost/asio.hpp>
#include <functional>
#include <memory>
#include <vector>

#include "qor/http/http_engine.h"
#include "qor/http/http_logger.h"
#include "qor/http/http_request.h"
#include "qor/http/http_response.h"

namespace qor::http {

namespace asio = boost::asio;

class HttpClient;

// Runs at the start of every send, the client's own nested sends included; may add headers or
// attributes. Synchronous.
using DefaultRequestHook = std::function<void(HttpRequest& request)>;

// Sees every response the client receives, with the request as sent (after the default-request
// hooks; the original URL, before redirects); the response's url is the one that answered. Answers
// the response to pass on: the same one or a substitute, e.g. the answer to a request the hook sent
// through `client` itself. Throwing fails the send with that failure.
using ReceiveHook = std::function<asio::awaitable<HttpResponse>(
    HttpClient& client, const HttpRequest& request, HttpResponse response)>;

struct HttpClientConfig {
  // Follows 301, 302, 303, 307 and 308 answers to GET and HEAD requests (never other methods),
  // up to maxRedirects hops. A redirect from https to http, or to plain http on a host that is
  // not loopback, is not followed. Authorization is dropped once a hop leaves the origin.
  bool followRedirects = true;
  int maxRedirects = 20;
  // Fails a final status of 300 or more with a ResponseException of its kind.
  bool validateResponses = true;
  // The logging hook's sink; null means no logging at all (nothing is formatted).
  std::shared_ptr<HttpLogger> logger;
  // In order.
  std::vector<DefaultRequestHook> defaultRequestHooks;
  // In order; each one receives the previous one's answer.
  std::vector<ReceiveHook> receiveHooks;
};

// The SDK's HTTP client: the request pipeline over an HttpEngine.
//
// send(): default-request hooks -> transport check -> [log request -> engine -> log response,
// once per redirect hop] -> receive hooks -> validation.
//
// Transport security: https anywhere; plain http only to loopback hosts (127.0.0.0/8, ::1,
// "localhost"); anything else fails with InsecureRequestException before sending.
//
// Threads: use from one executor (the main queue). The client holds no lock and no state
// between sends, so hooks may send through the same client while other sends are pending.
// The configuration is fixed at construction.
//
// Failures: the engine's transport failures unchanged, ResponseTooLargeException for a body
// beyond the request's maxResponseBodyBytes, whatever a receive hook throws, the validation
// failures of http_failures.h, and operation_aborted when the awaiting coroutine was cancelled
// (an answer that arrives after a cancellation is never used).
class HttpClient {
 public:
  explicit HttpClient(std::shared_ptr<HttpEngine> engine, HttpClientConfig config = {});
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  asio::awaitable<HttpResponse> send(HttpRequest request);

  const HttpClientConfig& config() const { return config_; }

 private:
  asio::awaitable<HttpResponse> exchange(const HttpRequest& request);
  asio::awaitable<HttpResponse> transfer(const HttpRequest& hop);
  void logRequest(const HttpRequest& hop) const;
  void logResponse(const HttpRequest& hop, const HttpResponse& response) const;
  void logFailure(const HttpRequest& hop, std::exception_ptr failure) const;

  std::shared_ptr<HttpEngine> engine_;
  HttpClientConfig config_;
};

// Throws the validation failure for `response`'s status, if any, carrying the secrets of
// `request` that the answer may quote back.
void validateResponse(const HttpRequest& request, const HttpResponse& response);

}  // namespace qor::http
