#import "bridge/db/sdk_objects.h"

#import "bridge/base_private.h"
#import "bridge/db/row_functions.h"

using qor::objc::mapperFunction;
using qor::objc::objectQuery;
using qor::objc::rowFunction;

namespace {

using GetAppSettingsMapper = id (^)(Qor_sdkInt *, Qor_sdkBoolean *);

}  // namespace

@implementation Qor_sdkAppSettingsQueriesImpl

QOR_QUERIES_IMPL(AppSettingsQueries)

- (id<Qor_sdkQuery>)getAppSettings {
  return [self qor_liveQuery:objectQuery(_queries->getAppSettings(),
                                         rowFunction<qor::db::AppSettingsLocal>())];
}

- (id<Qor_sdkQuery>)getAppSettingsMapper:(GetAppSettingsMapper)mapper {
  return [self qor_liveQuery:objectQuery(_queries->getAppSettings(),
                                         mapperFunction<qor::db::AppSettingsLocal>(mapper))];
}

- (void)insertAppSettingsAppSettingsLocal:(Qor_sdkAppSettingsLocal *)row {
  qor::db::AppSettingsLocal cpp = qor::objc::toCpp(row);
  qor::db::AppSettingsQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.insertAppSettings(cpp); });
}

- (void)delete {
  qor::db::AppSettingsQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.deleteAppSettings(); });
}

@end
