/*
 * Builds the SDK's object graph by plain constructor calls. Root creates the long-lived parts
 * once, from the stores up through the database, HTTP client and remote sources to the
 * repositories, and each API method then wraps a new interactor around them. State common to two
 * API objects therefore has to live in a part that Root holds, such as a store, a repository or a
 * lock. The accessors at the end give tests direct references to some of these parts, which must
 * not be used after the HandWiredSdk is gone.
 */
#include "sdk/hand_wired_sdk.h"

#include <utility>

#include "qor/data/core/local/adapters/dashboard_adapter.h"
#include "qor/data/core/local/adapters/user_role_adapter.h"
#include "qor/data/core/local/device/device_local_data_source_impl.h"
#include "qor/data/core/local/user/user_local_data_source_impl.h"
#include "qor/data/core/providers/url_provider_impl.h"
#include "qor/data/core/remote/auth_remote_data_source_impl.h"
#include "qor/data/core/remote/refresh_token_remote_data_source_impl.h"
#include "qor/data/core/remote/user_remote_data_source_impl.h"
#include "qor/data/core/settings/url_settings_impl.h"
#include "qor/data/repositories/auth_repository_impl.h"
#include "qor/data/repositories/child_user_repository_impl.h"
#include "qor/data/repositories/device_repository_impl.h"
#include "qor/data/repositories/sso_repository_impl.h"
#include "qor/data/repositories/token_repository_impl.h"
#include "qor/data/repositories/tools_repository_impl.h"
#include "qor/data/repositories/user_repository_impl.h"
#include "qor/db/qor_sdk_database.h"
#include "qor/domain/common/account_lock.h"
#include "qor/domain/common/empty_value_validator.h"
#include "qor/domain/common/sso_id_validator.h"
#include "qor/domain/logic/auth/auth_interactor.h"
#include "qor/domain/logic/device/device_id_lock.h"
#include "qor/domain/logic/migration/migration_interactor.h"
#include "qor/domain/logic/token/token_interactor.h"
#include "qor/domain/logic/tools/tools_interactor.h"
#include "qor/domain/logic/user/authorized_user_interactor.h"
#include "qor/domain/logic/user/unauthorized_user_interactor.h"
#include "qor/domain/logic/user/user_access_interactor.h"
#include "qor/domain/mapper/failure_mapper_impl.h"
#include "qor/domain/mapper/sso_exception_mapper.h"
#include "qor/domain/mapper/sso_registration_exception_mapper.h"
#include "qor/domain/mapper/user_id_exception_mapper.h"
#include "qor/platform/app_container.h"
#include "qor/platform/curl/curl_http_engine.h"
#include "qor/platform/file_secure_store.h"
#include "qor/platform/file_settings_store.h"

namespace qor::testing {

namespace {

// A query object that keeps its database alive.
template <class Q>
std::shared_ptr<Q> share(const std::shared_ptr<db::QorSdkDatabase>& database, Q& queries) {
  // The aliasing constructor shares the database's reference count but points at `queries`.
  // Releasing the last such pointer destroys the database, not the query object on its own, so
  // `queries` must be a part of `database`.
  return std::shared_ptr<Q>(database, &queries);
}

}  // namespace

// The root singletons, in the order the root modules build them.
struct HandWiredSdk::Root {
  // Each step passes on pointers that earlier steps assigned. Moving one up still compiles but
  // hands over a null shared_ptr. The locks and the members with initializers at their declaration
  // exist before this body runs.
  Root(std::shared_ptr<const DeviceProvider> deviceProvider, const HandWiredSdkOptions& options)
      : device(std::move(deviceProvider)) {
    // All file paths below come from this one container, so the stores, the lock files and the
    // database belong to the same home.
    const auto container = platform::AppContainer::fromHome();
    // One settings store and one secure store serve all the classes built on them here, so a value
    // written through one class goes into the same object the others read.
    settings = std::make_shared<platform::FileSettingsStore>(container.settingsFile());
    secureStore = std::make_shared<platform::FileSecureStore>(container.secureStoreFile());
    authSettings = std::make_shared<AuthSettingsImpl>(settings, secureStore);
    urlSettings = std::make_shared<UrlSettingsImpl>(settings);
    urlProvider = std::make_shared<UrlProviderImpl>(urlSettings);
    deviceLocal = std::make_shared<DeviceLocalDataSourceImpl>(settings, secureStore);
    const auto keychains = container.secureStoreFile().parent_path();
    // The lock files lie in the secure store's folder, so processes that use the same home meet at
    // the same files. This is set up before the client or any repository receives the lock.
    tokenRefreshLock->holdAcrossProcesses(keychains / TokenRefreshLock::kLockFileName);
    accountLock->holdAcrossProcesses(keychains / AccountLock::kLockFileName);

    // The database is built here directly and not through sharedDatabase(), with the schema handed
    // to the driver.
    auto driver =
        std::make_shared<db::SqlDriver>(container.databasesDir(), db::QorSdkDatabase::Schema());
    database = db::QorSdkDatabase::invoke(driver, std::make_shared<const db::UserLocal::Adapter>(
                                                      std::make_shared<local::UserRoleAdapter>(),
                                                      std::make_shared<local::DashboardAdapter>()));
    auto& d = *database;
    // Each query object passed here carries a share in the database. The ChildProfileStaging is
    // created in place, so there is one for each Root.
    userLocal = std::make_shared<UserLocalDataSourceImpl>(
        settings, share(database, d.userQueries()), share(database, d.accountQueries()),
        share(database, d.userPermissionsQueries()), share(database, d.featuresQueries()),
        UserLocalMapper{}, share(database, d.appSettingsQueries()), UserPermissionsLocalMapper{},
        FeaturesLocalMapper{}, AppSettingsLocalMapper{}, share(database, d.subsidiariesQueries()),
        SubscriberLocalMapper{}, AccountLocalMapper{}, std::make_shared<ChildProfileStaging>());

    // The same instance goes to the exception mapper and to the HTTP client.
    auto errorCodeMapper = std::make_shared<ErrorCodeMapper>();
    auto exceptionMapper = std::make_shared<HttpExceptionMapper>(errorCodeMapper);
    // The refresh step and the host's token refresh share one lock.
    client = createHttpClient(std::make_shared<platform::CurlHttpEngine>(), options.enableLogging,
                              device, authSettings, urlProvider, errorCodeMapper, tokenRefreshLock,
                              options.timeouts);
    // authSettings is the object the client was just given, so the sign-in calls and the client
    // work on one set of stored tokens.
    authRemote = std::make_shared<AuthRemoteDataSourceImpl>(
        urlProvider, client, exceptionMapper, std::make_shared<AccessTokenMapper>(), authSettings);
    // Refresh requests go out through the same client as all other calls, so its timeouts and
    // logging option cover them too.
    refreshRemote =
        std::make_shared<RefreshTokenRemoteDataSourceImpl>(urlProvider, client, exceptionMapper);
    userRemote = std::make_shared<UserRemoteDataSourceImpl>(
        client, urlProvider, exceptionMapper, std::make_shared<UserProfileRemoteMapper>(),
        std::make_shared<UserPermissionsRemoteMapper>(), std::make_shared<FeaturesRemoteMapper>(),
        std::make_shared<SubscriberRemoteMapper>(), std::make_shared<AppSettingsRemoteMapper>());

    authRepository = std::make_shared<AuthRepositoryImpl>(
        authRemote, authSettings, std::make_shared<UserTokenLocalMapper>(authSettings));
    // The client, this repository and userRepository must all get the same tokenRefreshLock. With
    // an instance of its own, one of them would no longer exclude the others inside this process.
    tokenRepository =
        std::make_shared<TokenRepositoryImpl>(authSettings, refreshRemote, tokenRefreshLock);
    // Kept in a variable because both user repositories take it.
    auto userSettingsMapper = std::make_shared<UserSettingsMapper>();
    userRepository = std::make_shared<UserRepositoryImpl>(
        authSettings, userLocal, userRemote, std::make_shared<UserPermissionsMapper>(),
        std::make_shared<FeaturesMapper>(), std::make_shared<AppSettingsMapper>(),
        std::make_shared<UserMapper>(), userSettingsMapper, std::make_shared<SubscriberMapper>(),
        std::make_shared<AccountMapper>(), tokenRefreshLock);
    // Works on the same userLocal and userRemote as userRepository, so parent and child data go
    // through one local source and its cache.
    childUserRepository =
        std::make_shared<ChildUserRepositoryImpl>(userLocal, userRemote, userSettingsMapper);
  }

  // Built anew for each API object that needs them.
  std::shared_ptr<GetAccountDataUseCase> getAccountDataUseCase() {
    // The use cases are new, but the repositories under them are Root's. Anything that must last
    // from one API object to the next belongs in a repository and not in a use case.
    return std::make_shared<GetAccountDataUseCase>(
        std::make_shared<GetProfileUseCase>(userRepository), authChildSubscriberUseCase(),
        authRepository, userRepository);
  }
  std::shared_ptr<AuthChildSubscriberUseCase> authChildSubscriberUseCase() {
    // Called directly by authorizedUser() and again inside getAccountDataUseCase(), so one
    // authorized user object is built with two of these over the same repositories.
    return std::make_shared<AuthChildSubscriberUseCase>(
        std::make_shared<GetChildProfileUseCase>(childUserRepository), authRepository,
        userRepository, device);
  }
  std::shared_ptr<UserFeaturesUseCase> userFeaturesUseCase() {
    // The role lookup gets the same userRepository, so role and features are read from one source.
    return std::make_shared<UserFeaturesUseCase>(userRepository,
                                                 std::make_shared<UserRoleUseCase>(userRepository));
  }

  // Members are destroyed in reverse order, so Root lets go of the repositories first and of the
  // stores last. Parts still owned by an API object live on after that.
  std::shared_ptr<const DeviceProvider> device;
  std::shared_ptr<platform::FileSettingsStore> settings;
  std::shared_ptr<platform::FileSecureStore> secureStore;
  std::shared_ptr<AuthSettingsImpl> authSettings;
  std::shared_ptr<UrlSettingsImpl> urlSettings;
  std::shared_ptr<UrlProviderImpl> urlProvider;
  std::shared_ptr<DeviceLocalDataSourceImpl> deviceLocal;
  std::shared_ptr<db::QorSdkDatabase> database;
  std::shared_ptr<UserLocalDataSourceImpl> userLocal;

  // Created at the declaration because the constructor body calls holdAcrossProcesses() on it and
  // hands it out while building the client.
  std::shared_ptr<TokenRefreshLock> tokenRefreshLock = std::make_shared<TokenRefreshLock>();
  std::shared_ptr<AccountLock> accountLock = std::make_shared<AccountLock>();
  // Held here although only auth() uses it: each auth() call makes a new GetDeviceIdUseCase, and
  // two of them exclude each other only through a common lock.
  std::shared_ptr<DeviceIdLock> deviceIdLock = std::make_shared<DeviceIdLock>();

  std::shared_ptr<http::HttpClient> client;
  std::shared_ptr<AuthRemoteDataSourceImpl> authRemote;
  std::shared_ptr<RefreshTokenRemoteDataSourceImpl> refreshRemote;
  std::shared_ptr<UserRemoteDataSourceImpl> userRemote;

  std::shared_ptr<AuthRepositoryImpl> authRepository;
  std::shared_ptr<TokenRepositoryImpl> tokenRepository;
  std::shared_ptr<UserRepositoryImpl> userRepository;
  std::shared_ptr<ChildUserRepositoryImpl> childUserRepository;

  // The mapper and the validator are const and shared by the interactors that need them, so no
  // call builds its own.
  std::shared_ptr<const FailureMapper> failureMapper = std::make_shared<FailureMapperImpl>();
  std::shared_ptr<const Validator> emptyValueValidator = std::make_shared<EmptyValueValidator>();
};

HandWiredSdk::HandWiredSdk(std::shared_ptr<const DeviceProvider> device,
                           HandWiredSdkOptions options)
    : root_(std::make_unique<Root>(std::move(device), options)) {}

// Defined here because Root is complete only in this file, and destroying the unique_ptr needs the
// complete type.
HandWiredSdk::~HandWiredSdk() = default;

// Each call returns a new interactor, so two results share no more than what comes from `r`.
std::shared_ptr<QorAuth> HandWiredSdk::auth() {
  auto& r = *root_;
  auto getDeviceId = std::make_shared<GetDeviceIdUseCase>(
      r.device, std::make_shared<DeviceRepositoryImpl>(r.deviceLocal), r.deviceIdLock);
  // The SSO repository and authRepository use one authRemote, and the three special mappers are
  // each built around the common failureMapper. The accountLock is the one authorizedUser() and
  // migration() also receive, so sign-in, account operations and migration can exclude one another
  // across separate API objects.
  return std::make_shared<AuthInteractor>(
      std::make_shared<SSORepositoryImpl>(r.authRemote), r.authRepository, r.failureMapper,
      std::make_shared<SsoIdValidator>(), r.emptyValueValidator, std::move(getDeviceId), r.device,
      std::make_shared<SsoExceptionMapper>(r.failureMapper),
      std::make_shared<SsoRegistrationExceptionMapper>(r.failureMapper),
      std::make_shared<UserIdExceptionMapper>(r.failureMapper), r.getAccountDataUseCase(),
      r.userRepository, r.accountLock);
}

std::shared_ptr<QorAuthorizedUser> HandWiredSdk::authorizedUser() {
  auto& r = *root_;
  // Used twice: the refresh use case and the interactor work with the same features object. It is
  // therefore passed by copy, while `refresh` is moved into its only user.
  auto features = r.userFeaturesUseCase();
  auto refresh = std::make_shared<RefreshAccountDataUseCase>(r.getAccountDataUseCase(), features,
                                                             r.userRepository, r.authRepository);
  return std::make_shared<AuthorizedUserInteractor>(
      r.userRepository, features, r.failureMapper,
      std::make_shared<ClearUserDataUseCase>(r.userRepository), r.authChildSubscriberUseCase(),
      std::move(refresh), r.accountLock);
}

// Gets no accountLock, unlike the interactors for sign-in, the authorized user and migration.
std::shared_ptr<QorUnauthorizedUser> HandWiredSdk::unauthorizedUser() {
  return std::make_shared<UnauthorizedUserInteractor>(root_->userRepository, root_->failureMapper);
}

std::shared_ptr<QorUserAccess> HandWiredSdk::userAccess() {
  auto& r = *root_;
  // The permission, feature and settings use cases all sit on the one userRepository, so an
  // account change made through another API object reaches the repository they ask.
  return std::make_shared<UserAccessInteractor>(
      r.failureMapper, std::make_shared<UserPermissionsUseCase>(r.userRepository),
      r.userFeaturesUseCase(), std::make_shared<AppSettingsUseCase>(r.userRepository),
      r.userRepository);
}

std::shared_ptr<QorMigration> HandWiredSdk::migration() {
  auto& r = *root_;
  // Takes tokenRepository where auth() takes authRepository, but loads the account with the same
  // kind of use case as a sign-in and under the same accountLock.
  return std::make_shared<MigrationInteractor>(r.failureMapper, r.emptyValueValidator,
                                               r.tokenRepository, r.getAccountDataUseCase(),
                                               r.userRepository, r.accountLock);
}

std::shared_ptr<QorToken> HandWiredSdk::token() {
  // The repository here holds the client's tokenRefreshLock, so a refresh asked for by the host
  // and one started by a request are kept apart.
  return std::make_shared<TokenInteractor>(root_->device, root_->failureMapper,
                                           root_->tokenRepository);
}

std::shared_ptr<QorTools> HandWiredSdk::tools() {
  // urlSettings is the object that urlProvider was built on, and the client and remote sources ask
  // that provider. URLs set through this API therefore need no new client.
  return std::make_shared<ToolsInteractor>(
      std::make_shared<ToolsRepositoryImpl>(root_->urlSettings), root_->failureMapper,
      root_->emptyValueValidator);
}

// Gives the live object behind the client and the repositories. A write made here goes past the
// repositories and their locks, so a test should make it while no operation is running.
AuthSettings& HandWiredSdk::authSettings() { return *root_->authSettings; }

// The cache belongs to the userLocal that both user repositories use, so a test sees and changes
// what they work with.
UserLocalCache& HandWiredSdk::userCache() { return root_->userLocal->cache(); }

DeviceLocalDataSource& HandWiredSdk::deviceStore() { return *root_->deviceLocal; }

// Const, so a test can look at the lock's state but cannot call anything that changes it.
const TokenRefreshLock& HandWiredSdk::tokenRefreshLock() const { return *root_->tokenRefreshLock; }

}  // namespace qor::testing
