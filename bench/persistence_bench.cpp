// Costs of the local persistence: a whole profile saved to and read back from the SQLite cache,
// a token record stored in and read from the file-backed secure store, and the reads of the
// file stores on the paths run most often (the signed-in check of every access check, the
// headers of every signed-in request).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <boost/asio.hpp>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "qor/data/core/local/adapters/dashboard_adapter.h"
#include "qor/data/core/local/adapters/user_role_adapter.h"
#include "qor/data/core/local/user/user_local_cache.h"
#include "qor/data/core/providers/url_provider_impl.h"
#include "qor/data/core/settings/auth_settings_impl.h"
#include "qor/data/core/settings/url_settings_impl.h"
#include "qor/db/qor_sdk_database.h"
#include "qor/platform/file_secure_store.h"
#include "qor/platform/file_settings_store.h"
#include "qor/platform/file_watch.h"
#include "qor/platform/in_memory_settings_store.h"
#include "qor/runtime/main_queue.h"

namespace {

namespace asio = boost::asio;
using namespace qor;

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qor-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A user cache over a real database file.
struct CacheRig {
  TempFolder folder;
  std::shared_ptr<db::QorSdkDatabase> database;
  std::unique_ptr<UserLocalCache> cache;

  CacheRig() {
    auto driver =
        std::make_shared<db::SqlDriver>(folder.path() / "databases", db::QorSdkDatabase::Schema());
    database = db::QorSdkDatabase::invoke(driver, std::make_shared<const db::UserLocal::Adapter>(
                                                      std::make_shared<local::UserRoleAdapter>(),
                                                      std::make_shared<local::DashboardAdapter>()));
    auto& d = *database;
    cache = std::make_unique<UserLocalCache>(
        std::make_shared<platform::InMemorySettingsStore>(), share(d.userQueries()),
        share(d.accountQueries()), share(d.userPermissionsQueries()), share(d.featuresQueries()),
        UserLocalMapper{}, share(d.appSettingsQueries()), UserPermissionsLocalMapper{},
        FeaturesLocalMapper{}, AppSettingsLocalMapper{}, share(d.subsidiariesQueries()),
        SubscriberLocalMapper{}, AccountLocalMapper{}, std::make_shared<ChildProfileStaging>());
  }
  template <class Q>
  std::shared_ptr<Q> share(Q& q) {
    return std::shared_ptr<Q>(database, &q);
  }
};

const UserData kUser{42,
                     "pat",
                     "Pat Doe",
                     "pat@example.com",
                     {1, 2, 3, 4},
                     {{7, "Main"}, {3, "Ops"}, {5, "Audit"}},
                     true,
                     false,
                     1500.5f,
                     978,
                     false,
                     true,
                     true,
                     12,
                     34};

std::vector<SubscriberData> subsidiaries(int count) {
  std::vector<SubscriberData> list;
  for (int i = 1; i <= count; ++i) {
    list.push_back({i, "Subsidiary " + std::to_string(i), "Description", i == 1});
  }
  return list;
}

void saveProfile(UserLocalCache& cache, const std::vector<SubscriberData>& subs) {
  cache.saveUser(kUser);
  cache.saveAccount({kUser.id, kUser.isUniversalUser});
  cache.savePermissions(UserPermissionsData{true, false, true, false, true, false, true, false,
                                            true, false, true, false, true});
  cache.saveFeatures(FeaturesData{});
  cache.saveAppSettings({7, true});
  cache.saveSubsidiaries(subs);
}

void BM_SaveWholeProfile(benchmark::State& state) {
  CacheRig rig;
  const auto subs = subsidiaries(static_cast<int>(state.range(0)));
  for (auto _ : state) saveProfile(*rig.cache, subs);
}
BENCHMARK(BM_SaveWholeProfile)->Arg(50)->Unit(benchmark::kMicrosecond);

// The reads the repositories make: the one-row reads on the main queue, the first values of the
// user and account streams, and the subsidiaries stream, whose query runs on the worker.
void BM_ReadWholeProfile(benchmark::State& state) {
  CacheRig rig;
  saveProfile(*rig.cache, subsidiaries(static_cast<int>(state.range(0))));
  runtime::MainQueue main;
  for (auto _ : state) {
    bool done = false;
    asio::co_spawn(
        main.executor(),
        [](UserLocalCache& cache) -> asio::awaitable<void> {
          benchmark::DoNotOptimize(cache.getUserId());
          benchmark::DoNotOptimize(cache.getPermissions());
          benchmark::DoNotOptimize(cache.getFeatures());
          benchmark::DoNotOptimize(cache.getAppSettings());
          benchmark::DoNotOptimize(co_await cache.subscribeUser().first());
          benchmark::DoNotOptimize(co_await cache.subscribeAccount().first());
          auto list = co_await cache.subscribeSubsidiaries().first();
          if (list.size() != 50) throw std::runtime_error("lost subsidiaries");
        }(*rig.cache),
        [&done](std::exception_ptr e) {
          if (e) std::rethrow_exception(e);
          done = true;
        });
    main.runUntil([&done] { return done; }, std::chrono::seconds(10));
  }
}
BENCHMARK(BM_ReadWholeProfile)->Arg(50)->Unit(benchmark::kMicrosecond);

const AccessTokenLocal kRecord{"access-token-value",
                               "JWT",
                               "refresh-token-value",
                               AccessTokenType::JWT_CHILD_SUBSCRIBER,
                               "parent-access",
                               "parent-refresh",
                               "Bearer"};

// One atomic replace of the secure-store file for the seven values, then the record read back.
void BM_UpdateAccessTokenThenRead(benchmark::State& state) {
  TempFolder folder;
  auto secure =
      std::make_shared<platform::FileSecureStore>(folder.path() / "Keychains" / "secure.json");
  AuthSettingsImpl store(std::make_shared<platform::InMemorySettingsStore>(), secure);
  auto record = kRecord;
  int64_t n = 0;
  for (auto _ : state) {
    // A new token each time: the store skips a change that changes nothing.
    record.currentUserToken = kRecord.currentUserToken + std::to_string(++n);
    store.updateAccessToken(record);
    benchmark::DoNotOptimize(store.accessToken());
  }
}
BENCHMARK(BM_UpdateAccessTokenThenRead)->Unit(benchmark::kMicrosecond);

// What a refresh pays before it sends the refresh token: the secure store's check that it could
// keep the renewed record (its lock, a temporary file of the file's size made and removed).
void BM_CheckTokensWritable(benchmark::State& state) {
  TempFolder folder;
  auto secure =
      std::make_shared<platform::FileSecureStore>(folder.path() / "Keychains" / "secure.json");
  AuthSettingsImpl store(std::make_shared<platform::InMemorySettingsStore>(), secure);
  store.updateAccessToken(kRecord);
  for (auto _ : state) store.checkTokensWritable();
}
BENCHMARK(BM_CheckTokensWritable)->Unit(benchmark::kMicrosecond);

// For comparison: the same seven values written one item at a time.
void BM_SevenSingleSecureWrites(benchmark::State& state) {
  TempFolder folder;
  platform::FileSecureStore secure(folder.path() / "Keychains" / "secure.json");
  const char* keys[] = {"accessToken",    "refreshToken",      "tokenType",
                        "localTokenType", "parentAccessToken", "parentRefreshToken",
                        "parentTokenType"};
  int64_t n = 0;
  for (auto _ : state) {
    const auto value = "value" + std::to_string(++n);
    for (const char* key : keys) secure.write(key, value);
  }
}
BENCHMARK(BM_SevenSingleSecureWrites)->Unit(benchmark::kMicrosecond);

// Both file stores of a signed-in user, as the app container lays them out.
struct SignedInStores {
  TempFolder folder;
  std::shared_ptr<platform::FileSettingsStore> settings =
      std::make_shared<platform::FileSettingsStore>(folder.path() / "Library" / "Preferences" /
                                                    "settings.json");
  std::shared_ptr<platform::FileSecureStore> secure = std::make_shared<platform::FileSecureStore>(
      folder.path() / "Library" / "Keychains" / "keychain.json");
  AuthSettingsImpl auth{settings, secure};
  std::shared_ptr<UrlSettingsImpl> urls = std::make_shared<UrlSettingsImpl>(settings);

  SignedInStores() {
    urls->setHvAuthorizedUrl("https://api.example.test/v2");
    auth.updateAccessToken(kRecord);
    auth.setIsAuthorized(true);
  }
};

// One read of an unchanged settings file.
void BM_SettingsReadOfAnUnchangedFile(benchmark::State& state) {
  SignedInStores stores;
  for (auto _ : state) benchmark::DoNotOptimize(stores.urls->hvAuthorizedUrl());
}
BENCHMARK(BM_SettingsReadOfAnUnchangedFile);

// One change of a settings value (a new value each time): the whole file replaced.
void BM_SettingsWrite(benchmark::State& state) {
  SignedInStores stores;
  int64_t n = 0;
  for (auto _ : state) stores.settings->putInt("userDashboardId", ++n);
}
BENCHMARK(BM_SettingsWrite)->Unit(benchmark::kMicrosecond);

// The signed-in check that every access check makes.
void BM_SignedInCheck(benchmark::State& state) {
  SignedInStores stores;
  for (auto _ : state) benchmark::DoNotOptimize(stores.auth.isAuthorized());
}
BENCHMARK(BM_SignedInCheck);

// What the client's hook reads for every request: the signed-in URLs and the authorization.
void BM_SignedInRequestHeaders(benchmark::State& state) {
  SignedInStores stores;
  UrlProviderImpl provider(stores.urls);
  for (auto _ : state) {
    platform::StoreReadScope scope;  // as the hook holds one
    benchmark::DoNotOptimize(provider.provideAuthorizationUrls());
    benchmark::DoNotOptimize(stores.auth.authorization());
  }
}
BENCHMARK(BM_SignedInRequestHeaders);

}  // namespace

BENCHMARK_MAIN();
