#import "bridge/db/sdk_objects.h"

#import "bridge/base_private.h"
#import "bridge/db/row_functions.h"

using qor::objc::mapperFunction;
using qor::objc::objectQuery;
using qor::objc::rowFunction;

namespace {

using SelectAllMapper = id (^)(Qor_sdkInt *, NSString *, NSString *, Qor_sdkBoolean *);

}  // namespace

@implementation Qor_sdkSubsidiariesQueriesImpl

QOR_QUERIES_IMPL(SubsidiariesQueries)

- (id<Qor_sdkQuery>)selectAll {
  return [self
      qor_liveQuery:objectQuery(_queries->selectAll(), rowFunction<qor::db::SubscriberLocal>())];
}

- (id<Qor_sdkQuery>)selectAllMapper:(SelectAllMapper)mapper {
  return [self qor_liveQuery:objectQuery(_queries->selectAll(),
                                         mapperFunction<qor::db::SubscriberLocal>(mapper))];
}

- (void)insertSubscriberLocal:(Qor_sdkSubscriberLocal *)row {
  qor::db::SubscriberLocal cpp = qor::objc::toCpp(row);
  qor::db::SubsidiariesQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.insert(cpp); });
}

- (void)deleteAll {
  qor::db::SubsidiariesQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.deleteAll(); });
}

- (void)setCurrentIsCurrent:(BOOL)isCurrent id:(int32_t)identifier {
  qor::db::SubsidiariesQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.setCurrent(isCurrent != NO, identifier); });
}

- (void)removeOldCurrentId:(int32_t)identifier {
  qor::db::SubsidiariesQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.removeOldCurrent(identifier); });
}

@end
