/*
 * Registers the user cache over one database that is handed in. The module's function keeps the
 * database and copies the pointer into the creators that need it, so they can run long after
 * registration. UserLocalDataSource is where the bindings meet: its creator collects the settings
 * store, the query objects, the mappers and the staging area.
 */
#include "qor/di/components/root/root_cache_module.h"

#include <utility>

#include "qor/data/core/local/user/user_local_data_source_impl.h"
#include "qor/data/repositories/held_account.h"
#include "qor/di/components/root/bind_stateless.h"
#include "qor/di/components/root/process_wide.h"
#include "qor/di/container/container.h"
#include "qor/di/tags/cache_tag.h"

namespace qor::di {
namespace {

// One query object of the database, sharing the database's ownership.
template <class Queries>
std::shared_ptr<Queries> share(const std::shared_ptr<db::QorSdkDatabase>& database,
                               Queries& queries) {
  // The aliasing constructor of shared_ptr: the result points at `queries` but counts as an owner
  // of `database`. A query object kept by the data source therefore keeps the whole database
  // alive, and releasing it never deletes the query object by itself. `queries` must belong to
  // `database`.
  return std::shared_ptr<Queries>(database, &queries);
}

}  // namespace

Module rootCacheModule(std::shared_ptr<db::QorSdkDatabase> database) {
  return Module("rootCacheModule", [database = std::move(database)](Container& module) {
    bindStateless<UserLocalMapper>(module);
    bindStateless<UserPermissionsLocalMapper>(module);
    bindStateless<FeaturesLocalMapper>(module);
    bindStateless<SubscriberLocalMapper>(module);
    bindStateless<AccountLocalMapper>(module);
    bindStateless<AppSettingsLocalMapper>(module);
    module.singleton<ChildProfileStaging>(CacheTag::ProfileDiskCache, [](Container&) {
      return std::make_shared<ChildProfileStaging>();
    });
    // Every SDK object on this database answers the account one of them holds.
    module.singleton<HeldAccount>([database](Container&) {
      // The database's address is the key: two roots given the same database get one HeldAccount,
      // and a root with another database gets its own. Without a database there is nothing to
      // share by, and a null key would join unrelated roots, so a private object is made.
      return database ? perOwner<HeldAccount>(database.get()) : std::make_shared<HeldAccount>();
    });
    // Unlike HeldAccount, this creator calls into the database and so requires one that is not
    // null. The requirement applies at lookup; registering the module with a null pointer is fine.
    module.singleton<UserLocalDataSource>([database](Container& c) {
      auto settings = c.get<platform::SettingsStore>();
      auto userQueries = share(database, database->userQueries());
      auto accountQueries = share(database, database->accountQueries());
      auto userPermissionsQueries = share(database, database->userPermissionsQueries());
      auto featuresQueries = share(database, database->featuresQueries());
      auto userLocalMapper = c.get<UserLocalMapper>();
      auto userPermissionsLocalMapper = c.get<UserPermissionsLocalMapper>();
      auto featuresLocalMapper = c.get<FeaturesLocalMapper>();
      auto subsidiariesQueries = share(database, database->subsidiariesQueries());
      auto subscriberLocalMapper = c.get<SubscriberLocalMapper>();
      auto accountLocalMapper = c.get<AccountLocalMapper>();
      // The tag must be given here too, since the staging area is bound under it.
      auto staging = c.get<ChildProfileStaging>(CacheTag::ProfileDiskCache);
      auto appSettingsLocalMapper = c.get<AppSettingsLocalMapper>();
      auto appSettingsQueries = share(database, database->appSettingsQueries());
      // The mappers are stateless values: the data source keeps copies of the bound ones. The
      // busy turn is the connection's, shared with every other SDK object of the process.
      return std::make_shared<UserLocalDataSourceImpl>(
          std::move(settings), std::move(userQueries), std::move(accountQueries),
          std::move(userPermissionsQueries), std::move(featuresQueries), *userLocalMapper,
          std::move(appSettingsQueries), *userPermissionsLocalMapper, *featuresLocalMapper,
          *appSettingsLocalMapper, std::move(subsidiariesQueries), *subscriberLocalMapper,
          *accountLocalMapper, std::move(staging), database->busyTurn());
    });
  });
}

}  // namespace qor::di
