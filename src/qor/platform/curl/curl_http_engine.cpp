#include "qor/platform/curl/curl_http_engine.h"

#include <curl/curl.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qor/http/engine_completion.h"
#include "qor/http/http_failures.h"

namespace qor::platform {

using http::EngineCompletion;
using http::HttpRequest;
using http::HttpResponse;

namespace {

struct Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  HttpRequest request;
  HttpResponse response;
  std::shared_ptr<EngineCompletion> completion;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // Why a callback stopped the transfer; the transfer fails with it.
  std::exception_ptr stopped;
  std::size_t headerBytes = 0;

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }
};

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

// Headers of one answer are small; a service that sends more is refused like an oversized body.
constexpr std::size_t kMaxHeaderBytes = 256 * 1024;

// libcurl's callbacks are C frames: nothing may unwind through them. A failure (an allocation,
// the size limit) is kept for the transfer's outcome, and CURL_WRITEFUNC_ERROR stops it.
template <class F>
size_t guarded(Transfer& transfer, size_t bytes, F&& receive) noexcept {
  try {
    receive();
    return bytes;
  } catch (...) {
    transfer.stopped = std::current_exception();
    return CURL_WRITEFUNC_ERROR;
  }
}

size_t onHeader(char* data, size_t size, size_t count, void* user) noexcept {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  return guarded(transfer, bytes, [&] {
    std::string_view line(data, bytes);
    transfer.headerBytes += bytes;
    if (transfer.headerBytes > kMaxHeaderBytes) {
      throw http::ResponseHeadersTooLargeException(kMaxHeaderBytes, transfer.request.method,
                                                   transfer.request.url);
    }
    // Each status line starts a new header block (interim 1xx answers, followed redirects).
    if (line.starts_with("HTTP/")) {
      transfer.response.headers.clear();
      return;
    }
    auto colon = line.find(':');
    if (colon != std::string_view::npos) {
      transfer.response.headers.emplace_back(std::string(trim(line.substr(0, colon))),
                                             std::string(trim(line.substr(colon + 1))));
    }
  });
}

size_t onBody(char* data, size_t size, size_t count, void* user) noexcept {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  return guarded(transfer, bytes, [&] {
    auto& body = transfer.response.body;
    const auto limit = transfer.request.maxResponseBodyBytes;
    if (bytes > limit - std::min(limit, body.size())) {
      throw http::ResponseTooLargeException(limit, transfer.request.method, transfer.request.url);
    }
    body.append(data, bytes);
  });
}

curl_slist* append(curl_slist* list, const std::string& line) {
  auto* next = curl_slist_append(list, line.c_str());
  if (!next) throw std::bad_alloc();
  return next;
}

// Throws when the handle cannot be configured (an option this libcurl refuses).
void check(CURLcode code) {
  if (code != CURLE_OK) {
    throw http::HttpTransportException(std::string("Cannot prepare the transfer: ") +
                                       curl_easy_strerror(code));
  }
}

void configure(Transfer& t) {
  const auto& r = t.request;
  CURL* e = t.easy;
  check(curl_easy_setopt(e, CURLOPT_URL, r.url.c_str()));
  check(curl_easy_setopt(e, CURLOPT_PRIVATE, &t));
  check(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
  check(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer));
  check(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
  check(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
  check(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
  if (r.followRedirects) {
    bool secure = std::string_view(r.url).substr(0, 8) == "https://";
    check(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
    check(curl_easy_setopt(e, CURLOPT_MAXREDIRS, 20L));
    check(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https"));
  }
  check(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeouts.request.count())));
  check(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(r.timeouts.connect.count())));
  long idleSeconds = std::max<long>(1, static_cast<long>((r.timeouts.socket.count() + 999) / 1000));
  check(curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L));
  check(curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, idleSeconds));
  check(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHeader));
  check(curl_easy_setopt(e, CURLOPT_HEADERDATA, &t));
  check(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody));
  check(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
  // Refuses an announced length beyond the limit before any of the body is read.
  check(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(r.maxResponseBodyBytes)));

  if (r.method == "GET") {
    check(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
  } else if (r.method == "HEAD") {
    check(curl_easy_setopt(e, CURLOPT_NOBODY, 1L));
  } else {
    if (r.method != "POST") check(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str()));
    if (r.method == "POST" || !r.body.empty()) {
      check(
          curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size())));
      check(curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data()));
    }
  }

  bool hasContentType = false;
  for (const auto& [name, value] : r.headers) {
    if (http::headerNameEquals(name, "Content-Type")) hasContentType = true;
    // libcurl drops "Name:" with nothing behind it; "Name;" sends the header with no value.
    auto v = trim(value);
    t.headerList = append(t.headerList, v.empty() ? name + ";" : name + ": " + std::string(v));
  }
  t.headerList = append(t.headerList, "Expect:");
  if (!hasContentType) t.headerList = append(t.headerList, "Content-Type:");
  check(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList));
}

http::TimeoutKind timeoutKind(const char* errorText) {
  std::string_view text(errorText);
  if (text.starts_with("Operation too slow")) return http::TimeoutKind::Socket;
  if (text.find("onnection timed out") != std::string_view::npos ||
      text.find("esolving timed out") != std::string_view::npos) {
    return http::TimeoutKind::Connect;
  }
  return http::TimeoutKind::Request;
}

// The failure is handed over: the transfer keeps no share of it, so the awaiting thread alone
// lets it go (a share this thread dropped later would free it here, while that thread may still
// be reading it, unseen by the sanitizers, whose view misses the runtime's reference counts).
std::exception_ptr failureOf(Transfer& t, CURLcode code) {
  if (t.stopped) {
    try {
      std::rethrow_exception(t.stopped);
    } catch (const std::bad_alloc&) {
      return std::make_exception_ptr(http::HttpTransportException(
          "Out of memory while receiving the answer (" + t.request.method + " " +
          http::describeUrl(t.request.url) + ")"));
    } catch (...) {
      return std::exchange(t.stopped, nullptr);
    }
  }
  // libcurl refuses a single header line over its own limit (100 KiB) as "Out of memory"; before
  // any of the body that is what it means.
  if (code == CURLE_OUT_OF_MEMORY && t.response.body.empty()) {
    return std::make_exception_ptr(http::ResponseHeadersTooLargeException(
        CURL_MAX_HTTP_HEADER, t.request.method, t.request.url));
  }
  if (code == CURLE_FILESIZE_EXCEEDED) {
    return std::make_exception_ptr(http::ResponseTooLargeException(
        t.request.maxResponseBodyBytes, t.request.method, t.request.url));
  }
  auto what = std::string(curl_easy_strerror(code)) + " (" + t.request.method + " " +
              http::describeUrl(t.request.url) + ")";
  switch (code) {
    case CURLE_COULDNT_CONNECT:
      return std::make_exception_ptr(http::ConnectException(what));
    case CURLE_COULDNT_RESOLVE_HOST:
      return std::make_exception_ptr(http::UnknownHostException(what));
    case CURLE_OPERATION_TIMEDOUT:
      return std::make_exception_ptr(http::HttpTimeoutException(timeoutKind(t.errorBuffer), what));
    default:
      return std::make_exception_ptr(http::HttpTransportException(what));
  }
}

void initCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct CurlHttpEngine::Core {
  CURLM* multi = nullptr;
  // An eventfd the transfer thread sleeps on beside its transfers' sockets; written only when
  // that thread sleeps (or is about to) and new work is queued.
  int wakeup = -1;
  std::thread thread;
  std::atomic<uint64_t> nextId{1};

  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> toAdd;
  std::vector<uint64_t> toRemove;
  bool stopping = false;
  // The transfer thread found nothing queued and is sleeping or about to: the next queued work
  // wakes it. While it is awake it takes queued work before it sleeps again.
  bool sleeping = false;

  // Transfer thread only.
  std::unordered_map<uint64_t, std::unique_ptr<Transfer>> active;

  Core() {
    multi = curl_multi_init();
    wakeup = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (!multi || wakeup < 0) {
      release();
      throw http::HttpTransportException("Cannot start the HTTP engine");
    }
    thread = std::thread([this] { run(); });
  }

  ~Core() {
    bool wake = false;
    {
      std::lock_guard lock(mutex);
      stopping = true;
      wake = std::exchange(sleeping, false);
    }
    if (wake) signal();
    thread.join();
    release();
  }

  void release() {
    if (multi) curl_multi_cleanup(multi);
    if (wakeup >= 0) close(wakeup);
  }

  void signal() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(wakeup, &one, sizeof(one));
  }

  void submit(std::unique_ptr<Transfer> transfer) {
    bool wake = false;
    {
      std::lock_guard lock(mutex);
      toAdd.push_back(std::move(transfer));
      wake = std::exchange(sleeping, false);
    }
    if (wake) signal();
  }

  void cancel(uint64_t id) {
    bool wake = false;
    {
      std::lock_guard lock(mutex);
      toRemove.push_back(id);
      wake = std::exchange(sleeping, false);
    }
    if (wake) signal();
  }

  void drop(uint64_t id) {
    auto found = active.find(id);
    if (found == active.end()) return;
    curl_multi_remove_handle(multi, found->second->easy);
    active.erase(found);
  }

  void finish(Transfer& t, CURLcode code) {
    if (code != CURLE_OK) {
      t.completion->complete(failureOf(t, code), {});
      return;
    }
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    char* url = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &url);
    t.response.status = static_cast<int>(status);
    t.response.url = url ? url : t.request.url;
    t.completion->complete(nullptr, std::move(t.response));
  }

  void run() {
    std::vector<std::unique_ptr<Transfer>> adds;
    std::vector<uint64_t> removes;
    curl_waitfd woken{wakeup, CURL_WAIT_POLLIN, 0};
    while (true) {
      bool stop = false;
      {
        std::lock_guard lock(mutex);
        sleeping = false;
        adds.swap(toAdd);
        removes.swap(toRemove);
        stop = stopping;
      }
      for (auto& transfer : adds) {
        if (curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
          transfer->completion->complete(
              std::make_exception_ptr(http::HttpTransportException("Cannot start the transfer")),
              {});
          continue;
        }
        auto id = transfer->id;
        active.emplace(id, std::move(transfer));
      }
      adds.clear();
      for (auto id : removes) drop(id);
      removes.clear();
      if (stop) {
        // One failure each, none kept here (as in failureOf).
        for (auto& [id, transfer] : active) {
          curl_multi_remove_handle(multi, transfer->easy);
          transfer->completion->complete(
              std::make_exception_ptr(http::HttpTransportException("HTTP engine closed")), {});
        }
        active.clear();
        return;
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        auto code = message->data.result;
        finish(*transfer, code);
        drop(transfer->id);
      }
      {
        // Work queued while this thread was awake is taken now; otherwise the next submit
        // wakes it.
        std::lock_guard lock(mutex);
        if (!toAdd.empty() || !toRemove.empty() || stopping) continue;
        sleeping = true;
      }
      woken.revents = 0;
      curl_multi_wait(multi, &woken, 1, 1000, nullptr);
      if (woken.revents != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] auto read = ::read(wakeup, &count, sizeof(count));
      }
    }
  }
};

CurlHttpEngine::CurlHttpEngine() {
  initCurlOnce();
  core_ = std::make_shared<Core>();
}

CurlHttpEngine::~CurlHttpEngine() = default;

asio::awaitable<HttpResponse> CurlHttpEngine::execute(HttpRequest request) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = core_->nextId++;
  transfer->request = std::move(request);
  transfer->easy = curl_easy_init();
  if (!transfer->easy) throw http::HttpTransportException("Cannot create a transfer");
  configure(*transfer);
  co_return co_await http::awaitEngineCompletion([&](std::shared_ptr<EngineCompletion> completion) {
    auto id = transfer->id;
    transfer->completion = completion;
    completion->onCancel([weak = std::weak_ptr<Core>(core_), id] {
      if (auto core = weak.lock()) core->cancel(id);
    });
    core_->submit(std::move(transfer));
  });
}

}  // namespace qor::platform
