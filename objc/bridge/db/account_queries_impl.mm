#import "bridge/db/sdk_objects.h"

#import "bridge/base_private.h"
#import "bridge/db/row_functions.h"

using qor::objc::mapperFunction;
using qor::objc::objectQuery;
using qor::objc::rowFunction;

namespace {

using GetAccountMapper = id (^)(Qor_sdkInt *, Qor_sdkBoolean *);

}  // namespace

@implementation Qor_sdkAccountQueriesImpl

QOR_QUERIES_IMPL(AccountQueries)

- (id<Qor_sdkQuery>)getAccount {
  return [self
      qor_liveQuery:objectQuery(_queries->getAccount(), rowFunction<qor::db::AccountLocal>())];
}

- (id<Qor_sdkQuery>)getAccountMapper:(GetAccountMapper)mapper {
  return [self qor_liveQuery:objectQuery(_queries->getAccount(),
                                         mapperFunction<qor::db::AccountLocal>(mapper))];
}

- (void)insertAccountAccountLocal:(Qor_sdkAccountLocal *)row {
  qor::db::AccountLocal cpp = qor::objc::toCpp(row);
  qor::db::AccountQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.insertAccount(cpp); });
}

- (void)deleteAll {
  qor::db::AccountQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.deleteAll(); });
}

@end
