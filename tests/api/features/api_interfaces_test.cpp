// The API interfaces are usable through their base class on an Asio executor:
// coroutine results and failures, and the cold streams.

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <optional>
#include <type_traits>
#include <vector>

#include "qor/api/exceptions/user_feature_exception.h"
#include "qor/api/features/auth/qor_auth.h"
#include "qor/api/features/migration/qor_migration.h"
#include "qor/api/features/token/qor_token.h"
#include "qor/api/features/tools/qor_tools.h"
#include "qor/api/features/user/qor_authorized_user.h"
#include "qor/api/features/user/qor_unauthorized_user.h"
#include "qor/api/features/user/qor_user_access.h"

namespace qor {
namespace {

// Covers at compile time the interfaces that have no fake here. Being abstract means that at least
// one pure virtual method remains, so none of these can be created directly.
static_assert(std::is_abstract_v<QorMigration> && std::is_abstract_v<QorToken> &&
              std::is_abstract_v<QorTools> && std::is_abstract_v<QorUnauthorizedUser> &&
              std::is_abstract_v<QorUserAccess>);

// Has to override every pure virtual method of the interface, or the object created in the test
// would not compile.
class FakeAuth : public QorAuth {
 public:
  asio::awaitable<void> authWithAuthenticationCode(std::string) override { co_return; }
  asio::awaitable<void> authWithUserId(std::string, std::string) override { co_return; }
  asio::awaitable<SsoAuthState> authWithSSOId(std::string ssoId) override {
    if (ssoId.empty()) co_return SsoAuthState::SsoClientRegistrationSuccessful{};
    co_return SsoAuthState::SsoUrl{"https://idp/" + ssoId};
  }
  asio::awaitable<void> authWithClientId() override { co_return; }
};

class FakeAuthorizedUser : public QorAuthorizedUser {
 public:
  asio::awaitable<void> setCurrentSubscriber(int32_t) override {
    UserFeatureException::UniversalUserOnlyException::raise();
    // Makes this function a coroutine although it is not reached. Without it, raise() would throw
    // from the call itself instead of when the result is awaited.
    co_return;
  }
  runtime::Flow<std::vector<Subscriber>> subscribeSubsidiaries() override {
    // The lambda captures nothing, so its coroutine does not depend on how long the lambda object
    // lives.
    return runtime::Flow<std::vector<Subscriber>>(
        [](runtime::Emitter<std::vector<Subscriber>> emit) -> asio::awaitable<void> {
          co_await emit({{7, "A", "B", true}});
        });
  }
  asio::awaitable<void> refreshUserProfile() override { co_return; }
  runtime::Flow<User> subscribeUser() override {
    return runtime::Flow<User>([](runtime::Emitter<User> emit) -> asio::awaitable<void> {
      co_await emit(User{1, "n", "f", "e", {}, false, 0.5f, 2, 3, 4});
    });
  }
  asio::awaitable<int32_t> getDefaultUserSetupId() override { co_return 4; }
  asio::awaitable<int32_t> getUserId() override { co_return 1; }
  asio::awaitable<void> logout() override { co_return; }
  asio::awaitable<bool> isQuestionOptional() override { co_return true; }
};

TEST(ApiInterfaces, CallableThroughTheirBase) {
  asio::io_context io;
  FakeAuth authImpl;
  FakeAuthorizedUser userImpl;
  // Calls go through references to the interfaces, so only what the base classes declare can be
  // used.
  QorAuth& auth = authImpl;
  QorAuthorizedUser& user = userImpl;
  std::optional<SsoAuthState> url;
  std::optional<User> first;
  std::vector<Subscriber> subsidiaries;
  bool universalOnly = false;
  // Only queues the coroutine; its body runs inside io.run(), while the locals captured by
  // reference are still alive. The detached token discards an escaping exception, so such a
  // failure would show up as results left at their initial values.
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        url = co_await auth.authWithSSOId("acme");
        first = co_await user.subscribeUser().first();
        subsidiaries = co_await user.subscribeSubsidiaries().first();
        try {
          co_await user.setCurrentSubscriber(7);
        } catch (const UserFeatureException::UniversalUserOnlyException& failure) {
          // Compares addresses, so the failure must come through the coroutine as the shared
          // instance, not as an equal copy.
          universalOnly = &failure == &UserFeatureException::UniversalUserOnlyException::get();
        }
      },
      asio::detached);
  io.run();
  // Stops the test here if there is no result or it is the other alternative, since the next check
  // reads through the pointer.
  ASSERT_TRUE(url && url->ssoUrl());
  EXPECT_EQ(url->ssoUrl()->url, "https://idp/acme");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->defaultHvUserSetupId, 4);
  EXPECT_EQ(subsidiaries, (std::vector<Subscriber>{{7, "A", "B", true}}));
  EXPECT_TRUE(universalOnly);
}

}  // namespace
}  // namespace qor
