#pragma once

#include <boost/asio.hpp>

#include "qor/http/http_request.h"
#include "qor/http/http_response.h"

namespace qor::http {

namespace asio = boost::asio;

// Carries one request over the wire and answers with the complete response, whatever its
// status. Redirects are followed only when the request asks for it.
//
// Threads: execute() is called on the awaiting coroutine's executor, and the coroutine is always
// resumed on that executor, never inline on a transfer thread.
// Cancellation: cancelling the awaiting coroutine (its cancellation slot) stops the transfer;
// its answer, if one was already on the way, is never used, and the coroutine fails with
// boost::system::system_error(operation_aborted).
// Failures: ConnectException, UnknownHostException, HttpTimeoutException or
// HttpTransportException (http_failures.h); none quotes a header value, body or query.
// Engines may run many requests at once; one engine is shared by every client that uses it.
class HttpEngine {
 public:
  virtual ~HttpEngine() = default;
  HttpEngine() = default;
  HttpEngine(const HttpEngine&) = delete;
  HttpEngine& operator=(const HttpEngine&) = delete;
  virtual asio::awaitable<HttpResponse> execute(HttpRequest request) = 0;
};

}  // namespace qor::http
