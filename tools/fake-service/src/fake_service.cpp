/*
 * Serves HTTP on the loopback address and answers from a ServiceState that the owning program sets
 * up through FakeService. A worker thread sleeps for the set latency, copies the request into a
 * RecordedRequest, has ServiceState build the answer under one mutex, and may then wait until that
 * endpoint's answers are released. The setters and queries take the same mutex, so they can run
 * while requests are being served. An Impl can be started once: its port stays set after stop(),
 * and a second start() throws.
 */
#include "qor/fake/fake_service.h"

#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "service_state.h"

namespace qor::fake {
namespace {

// A worker stays with its connection during keep-alive, and also while it sleeps for the latency
// or waits on a held answer, so this number limits how many clients are served at once.
constexpr std::size_t kWorkerThreads = 64;
constexpr int kListenBacklog = 256;

// The packaged cpp-httplib listens with a backlog of 5, fixed when the library was compiled, so
// a burst of concurrent connects would wait a second for SYN retries. Linux lets a second
// listen() on the listening socket raise the backlog; find that socket by its bound port.
void widenListenBacklog(int port) {
  // Where /proc cannot be read, the function gives up quietly and the server keeps the library's
  // backlog.
  DIR* fds = opendir("/proc/self/fd");
  if (fds == nullptr) return;
  while (dirent* entry = readdir(fds)) {
    char* end = nullptr;
    long fd = std::strtol(entry->d_name, &end, 10);
    // Skips "." and "..", which are not numbers, and the descriptor that this directory scan
    // itself has open.
    if (end == entry->d_name || *end != '\0' || fd == dirfd(fds)) continue;
    int listening = 0;
    socklen_t length = sizeof listening;
    if (getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 ||
        !listening) {
      continue;
    }
    // A socket of another family also fits this call, since getsockname cuts the address to the
    // given length; the family check below then rejects it before the port is read.
    sockaddr_in address{};
    socklen_t addressLength = sizeof address;
    if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&address), &addressLength) ==
            0 &&
        address.sin_family == AF_INET && ntohs(address.sin_port) == port) {
      ::listen(static_cast<int>(fd), kListenBacklog);
    }
  }
  closedir(fds);
}

}  // namespace

class FakeService::Impl {
 public:
  // Each method gets one catch-all pattern, so no routing happens in the library:
  // ServiceState::classify picks the endpoint, and unknown paths are recorded too.
  Impl() {
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
      serve(request, response);
    };
    server_.Get(".*", handler);
    server_.Post(".*", handler);
    server_.Put(".*", handler);
    server_.Patch(".*", handler);
    server_.Delete(".*", handler);
    server_.Options(".*", handler);
    // Answer like a production server under concurrent load: no Nagle delay on small answers,
    // enough workers for every client connection, and long-lived keep-alive connections.
    server_.set_tcp_nodelay(true);
    server_.set_keep_alive_max_count(100000);
    server_.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
  }

  // Returns once the accept loop runs. The order matters: the backlog can be widened only on a
  // bound socket, and the port is published last, so port() gives 0 until the server is ready.
  void start() {
    if (thread_.joinable() || port_ != 0) throw std::runtime_error("fake service already started");
    int port = server_.bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("fake service could not bind 127.0.0.1");
    widenListenBacklog(port);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only takes effect once the accept loop runs; the socket already listens.
    while (!server_.is_running()) std::this_thread::yield();
    std::lock_guard lock(mutex_);
    port_ = port;
  }

  // Held answers are released first, because a worker still waiting in serve() would keep the
  // server from finishing and join() would hang. A repeated call, or one before start(), returns
  // at the joinable() check.
  void stop() {
    releaseAnswers();
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }

  int port() const {
    std::lock_guard lock(mutex_);
    return port_;
  }

  // Runs `f` with the mutex held and unlocks even when `f` throws. The plain `auto` return type
  // makes the result a copy, so no reference into the state leaves the lock. `f` must not call
  // port() or another locking method, as the mutex is not recursive.
  template <typename F>
  auto withState(F&& f) {
    std::lock_guard lock(mutex_);
    return f(state_);
  }

  template <typename F>
  auto withState(F&& f) const {
    std::lock_guard lock(mutex_);
    return f(state_);
  }

  // Requests to a held endpoint are still handled, counted and recorded; just the sending of the
  // answer waits.
  void holdAnswers(Endpoint endpoint) {
    std::lock_guard lock(mutex_);
    heldAnswers_.insert(endpoint);
  }

  void releaseAnswers() {
    {
      std::lock_guard lock(mutex_);
      heldAnswers_.clear();
    }
    // Notified after the unlock, so that woken workers do not run straight into a mutex still held
    // here.
    answersReleased_.notify_all();
  }

 private:
  void serve(const httplib::Request& request, httplib::Response& response) {
    // Copies the latency and drops the lock before sleeping, so slow requests overlap instead of
    // queueing. A request appears in requests() only after this delay.
    auto latency = withState([](ServiceState& s) { return s.latency; });
    if (latency.count() > 0) std::this_thread::sleep_for(latency);

    RecordedRequest recorded;
    recorded.method = request.method;
    recorded.path = request.path;
    // Keeps the raw text after the first "?", still percent-encoded: "/a?key=x%21" gives
    // "key=x%21". The handlers decode it.
    if (auto mark = request.target.find('?'); mark != std::string::npos) {
      recorded.query = request.target.substr(mark + 1);
    }
    for (const auto& [name, value] : request.headers) recorded.headers.emplace_back(name, value);
    recorded.body = request.body;

    std::unique_lock lock(mutex_);
    Answer answer = state_.handle(std::move(recorded));
    // handle() appends one entry and the lock has been held since, so the last entry is this
    // request. The endpoint is copied because the list may grow or be cleared during the wait
    // below.
    const Endpoint endpoint = state_.received.back().endpoint;
    // Waiting gives up the mutex, so other requests and setters go on. The answer is already
    // built, and later state changes do not alter it.
    answersReleased_.wait(lock, [&] { return !heldAnswers_.contains(endpoint); });
    lock.unlock();
    response.status = answer.status;
    if (answer.dropConnection) {
      // Announce a body and close the connection without sending it.
      response.set_content_provider(64, answer.contentType,
                                    [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    response.set_content(answer.body, answer.contentType);
  }

  // Guards state_, heldAnswers_ and port_. It is mutable so that the const queries can lock it.
  mutable std::mutex mutex_;
  ServiceState state_;
  std::set<Endpoint> heldAnswers_;
  std::condition_variable answersReleased_;
  int port_ = 0;
  httplib::Server server_;
  std::thread thread_;
};

FakeService::FakeService() : impl_(std::make_unique<Impl>()) {}

// The server thread uses Impl's members and must be joined before they go; destroying a joinable
// std::thread would also end the process.
FakeService::~FakeService() { impl_->stop(); }

void FakeService::start() { impl_->start(); }

void FakeService::stop() { impl_->stop(); }

int FakeService::port() const { return impl_->port(); }

std::string FakeService::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port()); }

// This prefix and the three below must agree with the full paths that ServiceState::classify
// compares.
std::string FakeService::unauthorizedBaseUrl() const { return baseUrl() + "/unauth"; }

std::string FakeService::authorizationBaseUrl() const { return baseUrl() + "/authorization"; }

std::string FakeService::authorizedBaseUrl() const { return baseUrl() + "/authorized"; }

std::string FakeService::jwtBaseUrl() const { return baseUrl() + "/jwt"; }

void FakeService::setClientAuthorizationToken(std::string token) {
  impl_->withState([&](ServiceState& s) { s.clientToken = std::move(token); });
}

std::string FakeService::clientAuthorizationToken() const {
  return impl_->withState([](const ServiceState& s) { return s.clientToken; });
}

void FakeService::addUser(FakeUser user) {
  // The key is read before the assignment moves the user's content. A user with the same id is
  // replaced.
  impl_->withState([&](ServiceState& s) { s.users[user.id] = std::move(user); });
}

void FakeService::addSsoProvider(std::string ssoId, std::string signInUrl) {
  impl_->withState(
      [&](ServiceState& s) { s.ssoProviders[std::move(ssoId)] = std::move(signInUrl); });
}

void FakeService::addSsoInvitation(std::string ssoId, int userId) {
  // The user id is not checked here. An id without a user shows up later, when tokens are
  // requested and tokensFor answers 400.
  impl_->withState([&](ServiceState& s) { s.ssoInvitations[std::move(ssoId)] = userId; });
}

void FakeService::addClientIdentity(std::string clientIdentifier, int userId) {
  impl_->withState(
      [&](ServiceState& s) { s.clientIdentities[std::move(clientIdentifier)] = userId; });
}

void FakeService::addAuthorizationCode(std::string code, int userId) {
  impl_->withState([&](ServiceState& s) { s.authorizationCodes[std::move(code)] = userId; });
}

void FakeService::setRedirectUri(std::string redirectUri) {
  impl_->withState([&](ServiceState& s) { s.redirectUri = std::move(redirectUri); });
}

void FakeService::setExpiryAnswer(ExpiryAnswer answer) {
  impl_->withState([&](ServiceState& s) { s.expiryAnswer = answer; });
}

void FakeService::setSingleUseRefreshTokens(bool on) {
  impl_->withState([&](ServiceState& s) { s.singleUseRefreshTokens = on; });
}

void FakeService::expireAccessTokens() {
  impl_->withState([](ServiceState& s) { s.tokens().expireAll(); });
}

// Issues tokens without a request, so nothing is counted or recorded. `subsidiaryId` matters just
// for kJwtChild, where `userId` is the parent: user 1 with subsidiary 7 and child user 2 gives the
// grant {2, kJwtChild, 1, 7}. Unknown ids throw instead of giving an error answer.
IssuedTokens FakeService::issueTokens(int userId, TokenKind kind, int subsidiaryId) {
  return impl_->withState([&](ServiceState& s) {
    auto user = s.users.find(userId);
    if (user == s.users.end()) throw std::invalid_argument("unknown user");
    TokenGrant grant{userId, kind, 0, 0};
    if (kind == TokenKind::kJwtChild) {
      const auto& subsidiaries = user->second.subsidiaries;
      auto found = std::find_if(subsidiaries.begin(), subsidiaries.end(),
                                [&](const FakeSubsidiary& sub) { return sub.id == subsidiaryId; });
      if (found == subsidiaries.end() || !s.users.contains(found->childUserId)) {
        throw std::invalid_argument("unknown subsidiary");
      }
      grant = TokenGrant{found->childUserId, kind, userId, subsidiaryId};
    }
    return s.issue(grant);
  });
}

// A positive `times` is counted down by ServiceState::handle, zero removes the fault, and a
// negative value lasts until it is cleared or replaced. An endpoint has one fault at a time.
void FakeService::injectFault(Endpoint endpoint, Fault fault, int times) {
  impl_->withState([&](ServiceState& s) {
    if (times == 0) {
      s.faults.erase(endpoint);
    } else {
      s.faults[endpoint] = ServiceState::PendingFault{std::move(fault), times};
    }
  });
}

void FakeService::clearFaults() {
  impl_->withState([](ServiceState& s) { s.faults.clear(); });
}

void FakeService::setLatency(std::chrono::milliseconds latency) {
  impl_->withState([&](ServiceState& s) { s.latency = latency; });
}

void FakeService::holdAnswers(Endpoint endpoint) { impl_->holdAnswers(endpoint); }

void FakeService::releaseAnswers() { impl_->releaseAnswers(); }

int FakeService::requestCount(Endpoint endpoint) const {
  return impl_->withState([&](const ServiceState& s) {
    auto found = s.counts.find(endpoint);
    return found == s.counts.end() ? 0 : found->second;
  });
}

std::optional<int> FakeService::userOfAccessToken(const std::string& accessToken) const {
  return impl_->withState([&](const ServiceState& s) -> std::optional<int> {
    auto access = s.tokens().access(accessToken);
    // An expired token still names its user; just an unknown one gives nothing.
    if (access.state == TokenRegistry::AccessState::kUnknown) return std::nullopt;
    return access.grant.userId;
  });
}

std::vector<RecordedRequest> FakeService::requests() const {
  return impl_->withState([](const ServiceState& s) { return s.received; });
}

// Clears the list and the counts together so that they keep agreeing. Faults, held answers and
// tokens stay.
void FakeService::clearRequests() {
  impl_->withState([](ServiceState& s) {
    s.received.clear();
    s.counts.clear();
  });
}

}  // namespace qor::fake
