#import "bridge/db/sdk_objects.h"

#import "bridge/base_private.h"
#import "bridge/db/row_functions.h"

using qor::objc::mapperFunction;
using qor::objc::objectQuery;
using qor::objc::rowFunction;

namespace {

using GetUserMapper = id (^)(Qor_sdkInt *, NSString *, NSString *, NSString *,
                             NSArray<Qor_sdkInt *> *, NSArray<Qor_sdkDashboardDataLocal *> *,
                             Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkFloat *, Qor_sdkInt *,
                             Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkInt *,
                             Qor_sdkInt *);

}  // namespace

@implementation Qor_sdkUserQueriesImpl

QOR_QUERIES_IMPL(UserQueries)

- (id<Qor_sdkQuery>)getUser {
  return [self qor_liveQuery:objectQuery(_queries->getUser(), rowFunction<qor::db::UserLocal>())];
}

- (id<Qor_sdkQuery>)getUserMapper:(GetUserMapper)mapper {
  return [self
      qor_liveQuery:objectQuery(_queries->getUser(), mapperFunction<qor::db::UserLocal>(mapper))];
}

- (id<Qor_sdkQuery>)getUserId {
  std::function<qor::objc::OpaqueObjcRef(const int32_t &)> box = [](const int32_t &identifier) {
    return qor::objc::OpaqueObjcRef(qor::objc::columnObject(identifier));
  };
  return [self qor_liveQuery:objectQuery(_queries->getUserId(), std::move(box))];
}

- (void)insertUserUserLocal:(Qor_sdkUserLocal *)row {
  qor::db::UserLocal cpp = qor::objc::toCpp(row);
  qor::db::UserQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.insertUser(cpp); });
}

- (void)deleteUser {
  qor::db::UserQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.deleteUser(); });
}

@end
