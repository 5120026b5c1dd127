#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/http/http_engine.h"

namespace qor::platform {

namespace asio = boost::asio;

// The HttpEngine over libcurl. Every transfer runs on one transfer thread of the engine (the
// multi interface), which keeps connections open for reuse across requests; each answer is
// posted back to the executor of the awaiting coroutine.
//
// Per request: the three time-outs (the socket time-out as "less than 1 byte per second for
// that long", whole seconds), TLS peer and host verification always on, http and https only,
// no "Expect: 100-continue", no Content-Type unless the request sets one. A header whose value
// is blank is still sent, with an empty value. Redirects are followed only when the request
// asks for it, and then never from https to http. An answer whose body would pass the request's
// maxResponseBodyBytes (announced or as it arrives), or whose headers pass 256 KiB, is stopped
// there and fails with http::ResponseTooLargeException; an allocation failure while receiving
// stops the transfer and fails it with HttpTransportException.
//
// Cancelling the awaiting coroutine removes the transfer at once and fails the coroutine with
// operation_aborted. Destroying the engine stops the thread and fails pending requests with
// HttpTransportException; the io_contexts of pending requests must outlive the engine.
class CurlHttpEngine : public http::HttpEngine {
 public:
  CurlHttpEngine();
  ~CurlHttpEngine() override;
  CurlHttpEngine(const CurlHttpEngine&) = delete;
  CurlHttpEngine& operator=(const CurlHttpEngine&) = delete;

  asio::awaitable<http::HttpResponse> execute(http::HttpRequest request) override;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace qor::platform
