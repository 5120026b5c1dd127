#pragma once

#include <boost/asio.hpp>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

#include "qor/http/engine_completion.h"
#include "qor/http/http_engine.h"
#include "qor/http/http_failures.h"

namespace qor::http::testing {

// An in-memory engine for unit tests. It records every request in arrival order and completes
// nothing by itself: the test answers request i when it chooses (respond, fail, timeOut), so
// every interleaving is chosen by the test and nothing sleeps. Answers reach the awaiting
// coroutine by a post, as with a real engine: pump() the io_context afterwards.
// Use on the test's thread only.
class ScriptedHttpEngine : public HttpEngine {
 public:
  ScriptedHttpEngine();

  asio::awaitable<HttpResponse> execute(HttpRequest request) override;

  // Requests recorded so far, pending or not.
  size_t size() const;
  // Request i exactly as it reached the engine (headers in order, body bytes, attributes).
  const HttpRequest& request(size_t i) const;
  const HttpRequest& last() const { return request(size() - 1); }
  bool isPending(size_t i) const;
  bool wasCancelled(size_t i) const;
  std::vector<size_t> pending() const;

  // Each answers request i; false when it was already answered or cancelled.
  bool respond(size_t i, int status, HttpHeaders headers = {}, std::string body = {});
  bool respond(size_t i, HttpResponse response);
  bool fail(size_t i, std::exception_ptr failure);
  bool failTransport(size_t i);
  bool timeOut(size_t i, TimeoutKind kind = TimeoutKind::Request);

 private:
  struct Call {
    HttpRequest request;
    std::shared_ptr<EngineCompletion> completion;
    bool cancelled = false;
  };
  std::shared_ptr<std::deque<Call>> calls_;
};

// Runs every ready handler of `context` until none is ready (restarting it if it ran out of
// work). Never waits. Returns how many handlers ran.
size_t pump(asio::io_context& context);

}  // namespace qor::http::testing
