/*
 * Plays the remote service for the fakes of a test. A request passes through send(), which logs
 * it, captures the current token, gives up a turn, waits at a closed gate and then succeeds or
 * throws; fetch() adds the lookup of a profile by that captured token. Gates and failures are set
 * up by call name, and count() and calls() read the log afterwards.
 */
#include "domain/support/fake_backend.h"

#include <algorithm>

#include "qor/domain/exceptions/core_exception.h"

namespace qor::domain_testing {

asio::awaitable<void> Gate::pass() {
  if (open_) co_return;
  // The timer never expires by itself: a cancel ends the wait and its error goes to `ignored`, so
  // send() has to check for a cancelled caller itself.
  auto timer = std::make_shared<asio::steady_timer>(co_await asio::this_coro::executor,
                                                    asio::steady_timer::time_point::max());
  waiters_.push_back(timer);
  boost::system::error_code ignored;
  co_await timer->async_wait(asio::redirect_error(asio::use_awaitable, ignored));
}

void Gate::open() {
  open_ = true;
  for (auto& waiter : waiters_) waiter->cancel();
  waiters_.clear();
}

Profile makeProfile(int32_t id, int32_t setupId, bool isUniversal) {
  Profile profile;
  profile.user.id = id;
  profile.user.name = "user" + std::to_string(id);
  profile.user.defaultHvUserSetupId = setupId;
  profile.settings.defaultHvUserSetupId = setupId;
  profile.isUniversal = isUniversal;
  return profile;
}

bool ProfileRecords::empty() const {
  // An engaged `questionOptional` of false still counts as a record.
  return !user && !settings && roles.empty() && !account && !features && !permissions &&
         !appSettings && !questionOptional && !dashboardId && subsidiaries.empty();
}

asio::awaitable<std::string> Backend::send(std::string name, std::string args) {
  log.push_back(args.empty() ? name : name + "(" + args + ")");
  // Taken before the first suspension: a token replaced while the request is held does not change
  // the answer.
  const auto signedWith = tokens.token;
  co_await asio::post(co_await asio::this_coro::executor, asio::use_awaitable);
  if (auto gate = gates.find(name); gate != gates.end()) co_await gate->second->pass();
  if ((co_await asio::this_coro::cancellation_state).cancelled() != asio::cancellation_type::none) {
    throw boost::system::system_error(asio::error::operation_aborted);
  }
  if (auto failure = failures.find(name); failure != failures.end()) {
    std::rethrow_exception(failure->second);
  }
  co_return signedWith;
}

asio::awaitable<Profile> Backend::fetch(std::string name, std::string args) {
  const auto signedWith = co_await send(std::move(name), std::move(args));
  auto profile = profiles.find(signedWith);
  if (profile == profiles.end()) CoreException::Network::Unauthorized::raise();
  co_return profile->second;
}

Gate& Backend::hold(const std::string& name) {
  auto& gate = gates[name];
  gate = std::make_shared<Gate>();
  return *gate;
}

int Backend::count(const std::string& name) const {
  return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& entry) {
    // The bracket keeps longer names out: "loadProfile" does not count
    // "loadProfileQuestionOptional(7)".
    return entry == name || entry.rfind(name + "(", 0) == 0;
  }));
}

std::vector<std::string> Backend::calls(const std::vector<std::string>& names) const {
  std::vector<std::string> picked;
  for (const auto& entry : log) {
    const auto base = entry.substr(0, entry.find('('));
    if (std::find(names.begin(), names.end(), base) != names.end()) picked.push_back(entry);
  }
  return picked;
}

}  // namespace qor::domain_testing
