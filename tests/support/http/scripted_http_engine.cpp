/*
 * Stores each request with its completion in a deque and leaves the awaiting coroutine suspended
 * until the test settles that entry. The respond and fail variants all end in
 * EngineCompletion::complete(), which decides whether the answer still counts. Entries are not
 * removed, so an index keeps its meaning for the engine's life, and the lookups through at() throw
 * when it is out of range.
 */
#include "http/scripted_http_engine.h"

#include <stdexcept>

namespace qor::http::testing {

ScriptedHttpEngine::ScriptedHttpEngine() : calls_(std::make_shared<std::deque<Call>>()) {}

asio::awaitable<HttpResponse> ScriptedHttpEngine::execute(HttpRequest request) {
  co_return co_await awaitEngineCompletion([&](std::shared_ptr<EngineCompletion> completion) {
    auto index = calls_->size();
    calls_->push_back(Call{std::move(request), completion});
    // The deque holds the completion, so a strong pointer in its callback would close an ownership
    // cycle. A cancellation after the engine is gone finds no deque and does nothing.
    completion->onCancel([weak = std::weak_ptr(calls_), index] {
      if (auto calls = weak.lock()) (*calls)[index].cancelled = true;
    });
  });
}

size_t ScriptedHttpEngine::size() const { return calls_->size(); }

const HttpRequest& ScriptedHttpEngine::request(size_t i) const { return calls_->at(i).request; }

bool ScriptedHttpEngine::isPending(size_t i) const {
  return !calls_->at(i).completion->isCompleted();
}

bool ScriptedHttpEngine::wasCancelled(size_t i) const { return calls_->at(i).cancelled; }

std::vector<size_t> ScriptedHttpEngine::pending() const {
  std::vector<size_t> result;
  for (size_t i = 0; i < calls_->size(); ++i) {
    if (isPending(i)) result.push_back(i);
  }
  return result;
}

bool ScriptedHttpEngine::respond(size_t i, int status, HttpHeaders headers, std::string body) {
  HttpResponse response;
  response.status = status;
  response.headers = std::move(headers);
  response.body = std::move(body);
  return respond(i, std::move(response));
}

bool ScriptedHttpEngine::respond(size_t i, HttpResponse response) {
  auto& call = calls_->at(i);
  // A URL set by the test is kept, which lets it differ from the requested one.
  if (response.url.empty()) response.url = call.request.url;
  return call.completion->complete(nullptr, std::move(response));
}

bool ScriptedHttpEngine::fail(size_t i, std::exception_ptr failure) {
  return calls_->at(i).completion->complete(std::move(failure), {});
}

bool ScriptedHttpEngine::failTransport(size_t i) {
  return fail(i, std::make_exception_ptr(HttpTransportException("Connection lost")));
}

bool ScriptedHttpEngine::timeOut(size_t i, TimeoutKind kind) {
  return fail(i, std::make_exception_ptr(HttpTimeoutException(kind, "scripted")));
}

size_t pump(asio::io_context& context) {
  size_t total = 0;
  // A stopped context would make poll() return 0 at once. Polls that run 2, 1 and 0 handlers give
  // 3.
  context.restart();
  while (size_t ran = context.poll()) total += ran;
  return total;
}

}  // namespace qor::http::testing
