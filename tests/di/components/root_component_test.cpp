// The object graph of the composition root, checked through the containers: which objects a
// request shares with the root and with other requests, which are its own, and that start-up
// creates nothing.
#include "qor/di/components/root/root_component.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qor/data/core/local/user/child_profile_staging.h"
#include "qor/data/core/local/user/user_local_data_source_impl.h"
#include "qor/data/core/remote/feature/token_refresh_lock.h"
#include "qor/data/core/settings/auth_settings_impl.h"
#include "qor/data/datasources/local/device/device_local_data_source.h"
#include "qor/data/datasources/settings/url_settings.h"
#include "qor/data/repositories/user_repository_impl.h"
#include "qor/di/container/container_exceptions.h"
#include "qor/di/tags/cache_tag.h"
#include "qor/di/tags/exception_mapper_tag.h"
#include "qor/di/tags/validator_tag.h"
#include "qor/domain/common/account_lock.h"
#include "qor/domain/common/failure_mapper.h"
#include "qor/domain/common/result_validator.h"
#include "qor/domain/common/validator.h"
#include "qor/domain/logic/device/device_id_lock.h"
#include "qor/domain/logic/device/get_device_id_use_case.h"
#include "qor/domain/logic/user/usecase/auth_child_subscriber_use_case.h"
#include "qor/domain/logic/user/usecase/get_account_data_use_case.h"
#include "qor/domain/logic/user/usecase/user_features_use_case.h"
#include "qor/domain/repositories/auth_repository.h"
#include "qor/domain/repositories/device_repository.h"
#include "qor/domain/repositories/sso_repository.h"
#include "qor/domain/repositories/token_repository.h"
#include "qor/domain/repositories/user_repository.h"
#include "qor/http/http_client.h"
#include "qor/platform/secure_store.h"
#include "qor/platform/settings_store.h"
#include "qor/runtime/async_mutex.h"
#include "qor/runtime/main_queue.h"
#include "qor/sdk/shared_database.h"
#include "sdk/sdk_test_support.h"

namespace qor::di {
namespace {

namespace asio = boost::asio;
using sdk_testing::CountingEngineFactory;
using sdk_testing::TemporaryHome;
using ::testing::AllOf;
using ::testing::HasSubstr;

// The seven kinds of request, each with the child container it builds.
enum class Request { Auth, AuthorizedUser, UnauthorizedUser, UserAccess, Tools, Token, Migration };

// Nothing derives this list from the enumeration, so a new kind of request has to be added here as
// well as to the two switches below; otherwise the loops over it pass without testing that kind.
const Request kAllRequests[] = {
    Request::Auth,  Request::AuthorizedUser, Request::UnauthorizedUser, Request::UserAccess,
    Request::Tools, Request::Token,          Request::Migration};

std::string nameOf(Request request) {
  switch (request) {
    case Request::Auth:
      return "auth";
    case Request::AuthorizedUser:
      return "authorizedUser";
    case Request::UnauthorizedUser:
      return "unauthorizedUser";
    case Request::UserAccess:
      return "userAccess";
    case Request::Tools:
      return "tools";
    case Request::Token:
      return "token";
    case Request::Migration:
      return "migration";
  }
  // Reached only for a value outside the enumeration. The switch has no default label, so a
  // compiler can warn when an enumerator is left out.
  return "?";
}

// Goes to the feature components directly instead of through the SDK object's provide calls,
// because those hand out finished API objects and the tests need to look up single bindings. The
// caller owns the child.
std::unique_ptr<Container> childFor(RootComponent& root, Request request) {
  switch (request) {
    case Request::Auth:
      return root.authComponent().makeChild();
    case Request::AuthorizedUser:
      return root.userComponent().makeAuthorizedUserChild();
    case Request::UnauthorizedUser:
      return root.userComponent().makeUnauthorizedUserChild();
    case Request::UserAccess:
      return root.userComponent().makeUserAccessChild();
    case Request::Tools:
      return root.toolsComponent().makeToolsChild();
    case Request::Token:
      return root.toolsComponent().makeTokenChild();
    case Request::Migration:
      return root.migrationComponent().makeChild();
  }
  // The callers dereference the result without a check, so each kind of request needs its own case
  // above.
  return nullptr;
}

// The order of the members matters. startSdk() takes the home, the engine factory and the device,
// so they are declared first: they are built before the SDK object and destroyed after it.
class RootComponentTest : public ::testing::Test {
 protected:
  // Valid only while sdk is set; one test resets it and must not call this afterwards.
  RootComponent& root() { return sdk->rootComponent(); }

  TemporaryHome home;
  // Held by the test as well as passed to the SDK, so the counts of engines and requests can be
  // read from outside.
  std::shared_ptr<CountingEngineFactory> engines = std::make_shared<CountingEngineFactory>();
  std::shared_ptr<DeviceProvider> device = sdk_testing::testDevice();
  std::unique_ptr<QorSdk> sdk = sdk_testing::startSdk(home, engines, device);
};

TEST_F(RootComponentTest, StartUpBindsEveryRootKeyAndCreatesNothing) {
  // The first check ties the real contents of the root container to the constant and the next one
  // pins the constant itself. Adding a root binding therefore means changing both the constant and
  // the number here.
  EXPECT_EQ(root().rootScope().size(), RootComponent::kBindingCount);
  EXPECT_EQ(RootComponent::kBindingCount, 50u);
  EXPECT_EQ(root().rootScope().createdSingletons(), 0u);
  EXPECT_EQ(root().componentCount(), 0u);
  EXPECT_EQ(engines->engines, 0);
  // The database file appears at the first statement; the store files at their first write.
  EXPECT_FALSE(std::filesystem::exists(home.databaseFile()));
  EXPECT_FALSE(std::filesystem::exists(home.container().settingsFile()));
  EXPECT_FALSE(std::filesystem::exists(home.container().secureStoreFile()));
}

TEST_F(RootComponentTest, RequestsCreateOnlyWhatTheirObjectsNeedAndRunNothing) {
  // The returned object is dropped at once. What is counted below stays alive because the root's
  // bindings hold it.
  sdk->provideTools();
  // The settings store, the base-URL store, the general failure mapper, the empty-value validator.
  EXPECT_EQ(root().rootScope().createdSingletons(), 4u);
  EXPECT_EQ(engines->engines, 0);

  sdk->provideToken();
  EXPECT_EQ(engines->engines, 1);  // the token repository's refresh requests need the client

  sdk->provideAuth();
  sdk->provideAuthorizedUser();
  sdk->provideUnauthorizedUser();
  sdk->provideUserAccess();
  sdk->provideMigration();
  // Still the one engine from the token request: the HTTP client is a root singleton, so the five
  // requests since then reuse it or do without. Building their objects also sends no request and
  // touches neither file.
  EXPECT_EQ(engines->engines, 1);
  EXPECT_EQ(*engines->requests, 0);
  EXPECT_FALSE(std::filesystem::exists(home.databaseFile()));
  EXPECT_FALSE(std::filesystem::exists(home.container().settingsFile()));
}

// Several kinds of request can share a component. Tools and token use one, the three user requests
// use a second, and authentication and migration have one each, so the count goes 1, 1, 2, 4. The
// repeated provideAuth() adds nothing.
TEST_F(RootComponentTest, EachFeatureComponentIsMadeOnceAtItsFirstRequest) {
  sdk->provideTools();
  EXPECT_EQ(root().componentCount(), 1u);
  sdk->provideToken();
  EXPECT_EQ(root().componentCount(), 1u);
  sdk->provideAuthorizedUser();
  sdk->provideUnauthorizedUser();
  sdk->provideUserAccess();
  EXPECT_EQ(root().componentCount(), 2u);
  sdk->provideAuth();
  sdk->provideAuth();
  sdk->provideMigration();
  EXPECT_EQ(root().componentCount(), 4u);
}

TEST_F(RootComponentTest, EveryProvideCallReturnsANewApiObject) {
  // Both results live until the end of the full expression, so the second object cannot land at
  // the address of the first and compare equal by chance.
  EXPECT_NE(sdk->provideAuth(), sdk->provideAuth());
  EXPECT_NE(sdk->provideAuthorizedUser(), sdk->provideAuthorizedUser());
  EXPECT_NE(sdk->provideUnauthorizedUser(), sdk->provideUnauthorizedUser());
  EXPECT_NE(sdk->provideUserAccess(), sdk->provideUserAccess());
  EXPECT_NE(sdk->provideTools(), sdk->provideTools());
  EXPECT_NE(sdk->provideMigration(), sdk->provideMigration());
  EXPECT_NE(sdk->provideToken(), sdk->provideToken());
}

// Compares addresses in two sibling containers. The first group of lookups is bound at the root
// and gives one object to both; the second group comes from the bindings each child has for
// itself.
TEST_F(RootComponentTest, TwoAuthRequestsShareTheRootObjectsButNotTheirOwn) {
  auto first = root().authComponent().makeChild();
  auto second = root().authComponent().makeChild();

  EXPECT_EQ(first->get<AuthRepository>(), second->get<AuthRepository>());
  EXPECT_EQ(first->get<FailureMapper>(ExceptionMapperTag::Failure),
            second->get<FailureMapper>(ExceptionMapperTag::Failure));
  EXPECT_EQ(first->get<Validator>(ValidatorTag::EmptyValue),
            second->get<Validator>(ValidatorTag::EmptyValue));
  // The very object the test passed in at start-up, not a copy or a wrapper made by the graph.
  EXPECT_EQ(first->get<DeviceProvider>(), device);
  EXPECT_EQ(second->get<DeviceProvider>(), device);
  EXPECT_EQ(first->get<AccountLock>(), second->get<AccountLock>());

  EXPECT_NE(first->get<SSORepository>(), second->get<SSORepository>());
  EXPECT_NE(first->get<DeviceRepository>(), second->get<DeviceRepository>());
  EXPECT_NE(first->get<DeviceLocalDataSource>(), second->get<DeviceLocalDataSource>());
  EXPECT_NE(first->get<ResultValidator>(ValidatorTag::SsoId),
            second->get<ResultValidator>(ValidatorTag::SsoId));
  // The loop holds addresses so that get() is handed the tag objects themselves; a list of values
  // would hold copies, and tags are told apart by identity.
  for (const ExceptionMapperTag* tag :
       {&ExceptionMapperTag::SsoException, &ExceptionMapperTag::SsoRegistrationException,
        &ExceptionMapperTag::UserIdException}) {
    EXPECT_NE(first->get<FailureMapper>(*tag), second->get<FailureMapper>(*tag)) << tag->name();
    // ...and within one request each is made once.
    EXPECT_EQ(first->get<FailureMapper>(*tag), first->get<FailureMapper>(*tag)) << tag->name();
  }
  // Unlike the mappers above, the API object is new at each lookup, even within one request.
  EXPECT_NE(first->get<QorAuth>(), first->get<QorAuth>());
}

TEST_F(RootComponentTest, ARootSingletonIsTheSameWhicheverRequestMadeItFirst) {
  using Lookup = std::function<std::shared_ptr<void>(Container&)>;
  // Converting to shared_ptr<void> lets objects of different types share one list. Both sides of
  // the later comparison are converted from the same type, so the same object gives the same
  // address.
  const std::vector<std::pair<std::string, Lookup>> singletons = {
      {"SettingsStore", [](Container& c) { return c.get<platform::SettingsStore>(); }},
      {"UrlSettings", [](Container& c) { return c.get<UrlSettings>(); }},
      {"HttpClient", [](Container& c) { return c.get<http::HttpClient>(); }},
      {"UserLocalDataSource", [](Container& c) { return c.get<UserLocalDataSource>(); }},
      {"UserRepository", [](Container& c) { return c.get<UserRepository>(); }},
      {"TokenRepository", [](Container& c) { return c.get<TokenRepository>(); }},
      {"TokenRefreshLock", [](Container& c) { return c.get<TokenRefreshLock>(); }},
  };
  // Each kind of request goes first once, on a newly started SDK object, because after one lookup
  // a singleton exists and no longer depends on who asks. With seven singletons and seven later
  // requests that makes 7 x 7 x 7 = 343 comparisons.
  for (Request firstRequest : kAllRequests) {
    // Store objects are shared per file within the process, so a home of its own keeps this round
    // from meeting the stores of another SDK object.
    TemporaryHome otherHome;
    auto fresh = sdk_testing::startSdk(otherHome, std::make_shared<CountingEngineFactory>());
    auto& freshRoot = fresh->rootComponent();
    // Keeps the objects alive for the whole round. Otherwise a wrongly repeated creation could
    // reuse a freed address and pass the comparison.
    std::vector<std::shared_ptr<void>> made;
    {
      // The child that made the objects is gone before the later ones look them up, so they cannot
      // depend on it for their bindings.
      auto first = childFor(freshRoot, firstRequest);
      for (const auto& [name, lookup] : singletons) made.push_back(lookup(*first));
    }
    for (Request later : kAllRequests) {
      auto child = childFor(freshRoot, later);
      for (std::size_t i = 0; i < singletons.size(); ++i) {
        EXPECT_EQ(singletons[i].second(*child), made[i])
            << singletons[i].first << " made by " << nameOf(firstRequest) << ", read by "
            << nameOf(later);
      }
    }
  }
}

TEST_F(RootComponentTest, TheDeviceIdUseCaseExistsOnlyInsideAnAuthenticationRequest) {
  auto auth = root().authComponent().makeChild();
  auto useCase = auth->get<GetDeviceIdUseCase>();
  EXPECT_NE(useCase, nullptr);
  // A second lookup in the same child gives another use case, so nothing carries one over from
  // request to request.
  EXPECT_NE(useCase, auth->get<GetDeviceIdUseCase>());

  // Turns the outcome into text. A lookup that succeeds gives "found", which then shows up in the
  // failure message instead of passing unnoticed.
  const auto notFound = [](Container& c) {
    try {
      c.get<GetDeviceIdUseCase>();
    } catch (const NotFoundException& e) {
      return std::string(e.what());
    }
    return std::string("found");
  };
  // The message names the repository as missing and the use case as the one that needed it. So the
  // use case is bound at the root, and its creation fails wherever no authentication child
  // supplies the repository.
  const auto names = AllOf(HasSubstr("No binding for qor::DeviceRepository"),
                           HasSubstr("needed by qor::GetDeviceIdUseCase"));
  EXPECT_THAT(notFound(root().rootScope()), names);
  for (Request request : kAllRequests) {
    if (request == Request::Auth) continue;
    auto child = childFor(root(), request);
    EXPECT_THAT(notFound(*child), names) << nameOf(request);
  }
}

TEST_F(RootComponentTest, KeysAreExactTypesWithTheirTags) {
  auto child = root().userComponent().makeAuthorizedUserChild();
  // The tagged lookup has to succeed first; it shows that the untagged miss in the list comes from
  // the key and not from a container without a staging area.
  EXPECT_NE(child->get<ChildProfileStaging>(CacheTag::ProfileDiskCache), nullptr);

  using Lookup = std::function<void(Container&)>;
  // Each entry asks for something close to a key in use: the tag is left out, the tag belongs with
  // another type (SsoId goes with ResultValidator, not Validator), or the class is named instead
  // of the interface it is bound under. A match that ignored tags or followed inheritance would
  // let some of them through.
  const std::vector<std::pair<std::string, Lookup>> misses = {
      {"untagged staging area", [](Container& c) { c.get<ChildProfileStaging>(); }},
      {"untagged failure mapper", [](Container& c) { c.get<FailureMapper>(); }},
      {"untagged validator", [](Container& c) { c.get<Validator>(); }},
      {"validator under another family's tag",
       [](Container& c) { c.get<Validator>(ValidatorTag::SsoId); }},
      {"repository by its class", [](Container& c) { c.get<UserRepositoryImpl>(); }},
      {"token store by its class", [](Container& c) { c.get<AuthSettingsImpl>(); }},
      {"data source by its class", [](Container& c) { c.get<UserLocalDataSourceImpl>(); }},
  };
  for (const auto& [name, lookup] : misses) {
    EXPECT_THROW(lookup(*child), NotFoundException) << name;
  }
}

TEST_F(RootComponentTest, ProvidersMakeNewUseCasesOverTheSharedRepositories) {
  auto child = root().userComponent().makeAuthorizedUserChild();
  // New use cases come from each lookup, while the repository and the device below stay the same
  // objects. State that has to outlast one use case therefore belongs in those.
  EXPECT_NE(child->get<GetAccountDataUseCase>(), child->get<GetAccountDataUseCase>());
  EXPECT_NE(child->get<AuthChildSubscriberUseCase>(), child->get<AuthChildSubscriberUseCase>());
  EXPECT_NE(child->get<UserFeaturesUseCase>(), child->get<UserFeaturesUseCase>());
  EXPECT_EQ(child->get<UserRepository>(), child->get<UserRepository>());
  EXPECT_EQ(child->get<DeviceProvider>(), device);
  EXPECT_EQ(child->get<DeviceProvider>(), child->get<DeviceProvider>());
}

TEST_F(RootComponentTest, ProcessWidePiecesAreSharedBySdkObjectsWhileOneHoldsThem) {
  // Started over the same home on purpose, since sharing of the stores depends on both SDK objects
  // naming the same files.
  auto other = sdk_testing::startSdk(home, std::make_shared<CountingEngineFactory>());
  auto mine = root().authComponent().makeChild();
  auto theirs = other->rootComponent().authComponent().makeChild();

  // Weak pointers, as strong ones would keep the locks alive and the expiry checks at the end
  // could never pass. If a lock had already gone, lock() would give null and the comparisons below
  // would fail.
  std::weak_ptr<TokenRefreshLock> refreshLock = mine->get<TokenRefreshLock>();
  std::weak_ptr<AccountLock> accountLock = mine->get<AccountLock>();
  std::weak_ptr<DeviceIdLock> deviceIdLock = mine->get<DeviceIdLock>();
  EXPECT_EQ(theirs->get<TokenRefreshLock>(), refreshLock.lock());
  EXPECT_EQ(theirs->get<AccountLock>(), accountLock.lock());
  EXPECT_EQ(theirs->get<DeviceIdLock>(), deviceIdLock.lock());
  // One store object per file in the process.
  EXPECT_EQ(theirs->get<platform::SettingsStore>(), mine->get<platform::SettingsStore>());
  EXPECT_EQ(theirs->get<platform::SecureStore>(), mine->get<platform::SecureStore>());
  // The object graph itself is each SDK object's own.
  EXPECT_NE(theirs->get<UserRepository>(), mine->get<UserRepository>());
  EXPECT_NE(theirs->get<AuthSettings>(), mine->get<AuthSettings>());
  EXPECT_NE(theirs->get<FailureMapper>(ExceptionMapperTag::Failure),
            mine->get<FailureMapper>(ExceptionMapperTag::Failure));

  // The containers and the second SDK object go first and the fixture's own goes last. The check
  // in between shows that one remaining user is enough to keep the locks, and the checks after it
  // show that no global keeps them for good.
  mine.reset();
  theirs.reset();
  other.reset();
  EXPECT_FALSE(refreshLock.expired());  // the first SDK object still holds them
  sdk.reset();
  EXPECT_TRUE(refreshLock.expired());
  EXPECT_TRUE(accountLock.expired());
  EXPECT_TRUE(deviceIdLock.expired());
}

// Two SDK objects over one database file share its connection, so their cache writes take one
// turn while another process holds the file: a write of either waits while the turn is taken.
TEST_F(RootComponentTest, CacheWritesOfSdkObjectsOverOneDatabaseTakeItsTurn) {
  auto other = sdk_testing::startSdk(home, std::make_shared<CountingEngineFactory>());
  runtime::MainQueue main;
  // The test reaches the turn through the same file path as the SDK objects and so gets the very
  // mutex their cache writes wait for.
  auto turn = sharedDatabase(home.databaseFile())->busyTurn();
  ASSERT_TRUE(turn);
  // Declared outside the coroutine, so the turn stays taken after the coroutine has ended, until
  // release() is called below.
  runtime::AsyncMutex::Guard taken;
  asio::co_spawn(
      main.executor(), [&]() -> asio::awaitable<void> { taken = co_await turn->lock(); },
      asio::detached);
  // The coroutine runs when the queue is polled. Nobody else holds the turn yet, so this one poll
  // is enough for it to take the lock.
  main.poll();
  ASSERT_TRUE(taken.ownsLock());

  int ended = 0;
  for (QorSdk* s : {sdk.get(), other.get()}) {
    // The completion handler runs for a failed write too, so it checks the exception before
    // counting; a failure would otherwise look like a write that had its turn.
    asio::co_spawn(main.executor(),
                   s->rootComponent().rootScope().get<UserLocalDataSource>()->deleteUser(),
                   [&](std::exception_ptr failure) {
                     EXPECT_FALSE(failure);
                     ++ended;
                   });
  }
  // Lets both writes run as far as they can. A write that ignored the turn, or used a separate one
  // for each SDK object, could get through here.
  main.poll();
  EXPECT_EQ(ended, 0) << "no write ran while the turn was taken";
  taken.release();
  // Both writes have to finish, so the turn is passed on from the first to the second. The 30
  // seconds are a limit for a failing run, not a delay.
  EXPECT_TRUE(main.runUntil([&] { return ended == 2; }, std::chrono::seconds(30)));
}

}  // namespace
}  // namespace qor::di
