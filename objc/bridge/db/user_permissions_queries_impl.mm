#import "bridge/db/sdk_objects.h"

#import "bridge/base_private.h"
#import "bridge/db/row_functions.h"

using qor::objc::mapperFunction;
using qor::objc::objectQuery;
using qor::objc::rowFunction;

namespace {

using GetPermissionsMapper = id (^)(Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *,
                                    Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *,
                                    Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *,
                                    Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *,
                                    Qor_sdkBoolean *);

}  // namespace

@implementation Qor_sdkUserPermissionsQueriesImpl

QOR_QUERIES_IMPL(UserPermissionsQueries)

- (id<Qor_sdkQuery>)getPermissions {
  return [self qor_liveQuery:objectQuery(_queries->getPermissions(),
                                         rowFunction<qor::db::UserPermissionsLocal>())];
}

- (id<Qor_sdkQuery>)getPermissionsMapper:(GetPermissionsMapper)mapper {
  return [self qor_liveQuery:objectQuery(_queries->getPermissions(),
                                         mapperFunction<qor::db::UserPermissionsLocal>(mapper))];
}

- (void)insertPermissionsUserPermissionsLocal:(Qor_sdkUserPermissionsLocal *)row {
  qor::db::UserPermissionsLocal cpp = qor::objc::toCpp(row);
  qor::db::UserPermissionsQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.insertPermissions(cpp); });
}

- (void)deletePermissions {
  qor::db::UserPermissionsQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.deletePermissions(); });
}

@end
