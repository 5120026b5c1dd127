#pragma once

// The state behind the domain's fakes: what the fake service answers, the token store, the
// cache with its staging area, and the script of the fake requests (a call log, injected
// failures, gates that hold a request in flight). Every fake repository of one test shares one
// Backend. Main queue only.

#include <boost/asio.hpp>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qor/api/features/user/model/response/subscriber.h"
#include "qor/api/features/user/model/response/user.h"
#include "qor/domain/logic/user/model/account.h"
#include "qor/domain/logic/user/model/app_settings.h"
#include "qor/domain/logic/user/model/features.h"
#include "qor/domain/logic/user/model/user_permissions.h"
#include "qor/domain/logic/user/model/user_settings.h"

namespace qor::domain_testing {

namespace asio = boost::asio;

// Holds every request that reaches it while closed; open() lets them and all later ones pass.
class Gate {
 public:
  asio::awaitable<void> pass();
  void open();

 private:
  bool open_ = false;
  std::vector<std::shared_ptr<asio::steady_timer>> waiters_;
};

// What the service answers for one account context (the signed-in user or one subsidiary).
struct Profile {
  User user{};
  UserSettings settings{};
  std::vector<int32_t> roles;
  bool isUniversal = false;
  Features features{};
  UserPermissions permissions{};
  AppSettings appSettings{};
  bool questionOptional = false;
  int32_t dashboardId = 0;
};

// A profile whose user has `id` and `setupId` as default setup id (in the user and its settings).
Profile makeProfile(int32_t id, int32_t setupId, bool isUniversal = false);

struct TokenStore {
  std::string kind;  // "", "bearer", "jwt", "jwt-child-subscriber"
  std::string token, tokenType, refreshToken;
  std::string parentToken, parentTokenType, parentRefreshToken;
  bool isAuthorized = false;
  std::string currentSubscriberId;
  bool accountIncomplete = false;

  bool empty() const { return kind.empty() && token.empty() && parentToken.empty(); }
};

// The cached profile records, or the staged ones of a child subscriber.
struct ProfileRecords {
  std::optional<User> user;
  std::optional<UserSettings> settings;
  std::vector<int32_t> roles;
  std::optional<Account> account;
  std::optional<Features> features;
  std::optional<UserPermissions> permissions;
  std::optional<AppSettings> appSettings;
  std::optional<bool> questionOptional;
  std::optional<int32_t> dashboardId;
  std::map<int32_t, Subscriber> subsidiaries;

  bool empty() const;
};

class Backend {
 public:
  // The fake service: answers by the access token a request was sent with.
  std::map<std::string, Profile> profiles;
  std::vector<Subscriber> subsidiaries;
  std::string ssoUrl = "https://idp.example/login";
  // The token set the service hands out for a sign-in or a renewal.
  std::string issuedToken = "parent";

  TokenStore tokens;
  ProfileRecords cache;
  ProfileRecords staging;

  std::vector<std::string> log;
  // By call name: a request fails once sent; clearProfileData, clearProfileDataForLogout,
  // finishLoadProfile and setCurrentSubscriber fail before changing anything.
  std::map<std::string, std::exception_ptr> failures;
  std::map<std::string, std::shared_ptr<Gate>> gates;  // by call name: held in flight

  // One request: logs `name` with `args`, goes out signed with the current token, waits a turn
  // (and at the call's gate), then fails if a failure is injected for `name`. A request whose
  // caller was cancelled meanwhile fails with operation_aborted: its answer is not used.
  // Returns the token it was sent with.
  asio::awaitable<std::string> send(std::string name, std::string args = "");
  // send(), answered with the profile of the token it was sent with; a token the service does
  // not know is rejected with CoreException::Network::Unauthorized.
  asio::awaitable<Profile> fetch(std::string name, std::string args = "");

  // Holds every later `name` request in flight until the returned gate opens.
  Gate& hold(const std::string& name);
  void fail(const std::string& name, std::exception_ptr failure) { failures[name] = failure; }

  // Whether `name` was logged, and how often.
  int count(const std::string& name) const;
  // The logged calls whose name is one of `names`, in order.
  std::vector<std::string> calls(const std::vector<std::string>& names) const;
};

}  // namespace qor::domain_testing
