#pragma once

// The SDK's objects behind the database protocols: each wraps one C++ object of the SQL layer and
// keeps it alive (a query object keeps its database). Made by the SDK only. Internal.
//
// Every member runs its C++ operation at once on the calling thread; a C++ failure raises
// Qor_sdkFailureException, and an exception raised by a host block passes through after the
// SQL layer's clean-up.

#import <Foundation/Foundation.h>

#include <memory>
#include <utility>
#include <vector>

#import "base/qor_sdk_base.h"
#include "bridge/db/db_calls.h"
#import "db/qor_sdk_qor_sdk_database.h"
#import "db/qor_sdk_query.h"
#import "db/qor_sdk_sql_driver.h"
#import "db/qor_sdk_sql_schema.h"
#include "qor/db/qor_sdk_database.h"
#include "qor/db/query_listener.h"

NS_ASSUME_NONNULL_BEGIN

// Transactions over a C++ transacter: the base of the database and query objects.
@interface Qor_sdkTransacterImpl : Qor_sdkBase <Qor_sdkTransacter> {
 @private
  std::shared_ptr<qor::db::Transacter>* _transacter;
}
- (instancetype)qor_initWithTransacter:(std::shared_ptr<qor::db::Transacter>)transacter;
// The owner of the C++ object (for a query object, its database).
- (const std::shared_ptr<qor::db::Transacter>&)qor_transacter;
// A new live query over `query` (autoreleased), keeping this object's database alive.
- (id<Qor_sdkQuery>)qor_liveQuery:(std::shared_ptr<qor::objc::ObjectQuery>)query;
@end

// A live query over a C++ select whose rows are objects. It keeps the database that made the
// select alive. Its listeners (host objects, each behind a C++ listener) are removed from the
// select when it is released.
@interface Qor_sdkQueryImpl : Qor_sdkBase <Qor_sdkQuery> {
 @private
  std::shared_ptr<qor::objc::ObjectQuery>* _query;
  std::shared_ptr<const void>* _owner;
  std::vector<std::pair<id, std::shared_ptr<qor::db::QueryListener>>>* _listeners;
}
// A new live query (autoreleased); `owner` keeps the select's database alive.
+ (instancetype)qor_queryWithObjectQuery:(std::shared_ptr<qor::objc::ObjectQuery>)query
                                   owner:(std::shared_ptr<const void>)owner;
- (const std::shared_ptr<qor::objc::ObjectQuery>&)qor_objectQuery;
@end

@interface Qor_sdkAccountQueriesImpl : Qor_sdkTransacterImpl <Qor_sdkAccountQueries> {
 @private
  qor::db::AccountQueries* _queries;
}
- (instancetype)qor_initWithQueries:(std::shared_ptr<qor::db::AccountQueries>)queries;
- (qor::db::AccountQueries&)qor_queries;
@end

@interface Qor_sdkAppSettingsQueriesImpl : Qor_sdkTransacterImpl <Qor_sdkAppSettingsQueries> {
 @private
  qor::db::AppSettingsQueries* _queries;
}
- (instancetype)qor_initWithQueries:(std::shared_ptr<qor::db::AppSettingsQueries>)queries;
- (qor::db::AppSettingsQueries&)qor_queries;
@end

@interface Qor_sdkFeaturesQueriesImpl : Qor_sdkTransacterImpl <Qor_sdkFeaturesQueries> {
 @private
  qor::db::FeaturesQueries* _queries;
}
- (instancetype)qor_initWithQueries:(std::shared_ptr<qor::db::FeaturesQueries>)queries;
- (qor::db::FeaturesQueries&)qor_queries;
@end

@interface Qor_sdkSubsidiariesQueriesImpl : Qor_sdkTransacterImpl <Qor_sdkSubsidiariesQueries> {
 @private
  qor::db::SubsidiariesQueries* _queries;
}
- (instancetype)qor_initWithQueries:(std::shared_ptr<qor::db::SubsidiariesQueries>)queries;
- (qor::db::SubsidiariesQueries&)qor_queries;
@end

@interface Qor_sdkUserPermissionsQueriesImpl
    : Qor_sdkTransacterImpl <Qor_sdkUserPermissionsQueries> {
 @private
  qor::db::UserPermissionsQueries* _queries;
}
- (instancetype)qor_initWithQueries:(std::shared_ptr<qor::db::UserPermissionsQueries>)queries;
- (qor::db::UserPermissionsQueries&)qor_queries;
@end

@interface Qor_sdkUserQueriesImpl : Qor_sdkTransacterImpl <Qor_sdkUserQueries> {
 @private
  qor::db::UserQueries* _queries;
}
- (instancetype)qor_initWithQueries:(std::shared_ptr<qor::db::UserQueries>)queries;
- (qor::db::UserQueries&)qor_queries;
@end

// A database object and its six query objects, made together.
@interface Qor_sdkQorSdkDatabaseImpl : Qor_sdkTransacterImpl <Qor_sdkQorSdkDatabase> {
 @private
  std::shared_ptr<qor::db::QorSdkDatabase>* _database;
  Qor_sdkAccountQueriesImpl* _accountQueries;
  Qor_sdkAppSettingsQueriesImpl* _appSettingsQueries;
  Qor_sdkFeaturesQueriesImpl* _featuresQueries;
  Qor_sdkSubsidiariesQueriesImpl* _subsidiariesQueries;
  Qor_sdkUserPermissionsQueriesImpl* _userPermissionsQueries;
  Qor_sdkUserQueriesImpl* _userQueries;
}
// A new database object (autoreleased).
+ (instancetype)qor_databaseWithDatabase:(std::shared_ptr<qor::db::QorSdkDatabase>)database;
- (const std::shared_ptr<qor::db::QorSdkDatabase>&)qor_database;
@end

// The database's schema object, one for the process.
@interface Qor_sdkSqlSchemaImpl : Qor_sdkBase <Qor_sdkSqlSchema>
+ (instancetype)qor_schema;
@end

@interface Qor_sdkSqliteDriver (QorPrivate)
- (const std::shared_ptr<qor::db::SqlDriver>&)qor_driver;
@end

namespace qor::objc {

// The C++ driver of an SDK driver; NSInvalidArgumentException for any other object.
const std::shared_ptr<db::SqlDriver>& sdkDriver(id<Qor_sdkSqlDriver> driver);

// Raises Qor_sdkFailureException when `failure` is not null.
void raiseIfFailed(const std::exception_ptr& failure);

// Runs a C++ operation; its C++ failure raises Qor_sdkFailureException.
inline void runOrRaise(const std::function<void()>& operation) {
  raiseIfFailed(runCatching(operation));
}

}  // namespace qor::objc

NS_ASSUME_NONNULL_END

// The initializer, the C++ accessor and the qualified name of the query object class over
// qor::db::Name, in its @implementation.
#define QOR_QUERIES_IMPL(Name)                                                   \
  +(NSString*)qor_qualifiedName {                                                \
    return @"com.halvane.qorsdk.db.qorsdk." #Name "Impl";                        \
  }                                                                              \
  -(instancetype)qor_initWithQueries : (std::shared_ptr<qor::db::Name>)queries { \
    qor::db::Name* raw = queries.get();                                          \
    self = [super qor_initWithTransacter:std::move(queries)];                    \
    if (self) _queries = raw;                                                    \
    return self;                                                                 \
  }                                                                              \
  -(qor::db::Name&)qor_queries {                                                 \
    return *_queries;                                                            \
  }
