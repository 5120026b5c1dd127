#import "bridge/db/sdk_objects.h"

#import "bridge/base_private.h"
#import "bridge/db/row_functions.h"

using qor::objc::mapperFunction;
using qor::objc::objectQuery;
using qor::objc::rowFunction;

namespace {

using GetFeaturesMapper = id (^)(Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *,
                                 Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *,
                                 Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *,
                                 Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *,
                                 Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *,
                                 Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *,
                                 Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *,
                                 Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *,
                                 Qor_sdkBoolean *, Qor_sdkBoolean *, Qor_sdkBoolean *);

}  // namespace

@implementation Qor_sdkFeaturesQueriesImpl

QOR_QUERIES_IMPL(FeaturesQueries)

- (id<Qor_sdkQuery>)getFeatures {
  return [self
      qor_liveQuery:objectQuery(_queries->getFeatures(), rowFunction<qor::db::FeaturesLocal>())];
}

- (id<Qor_sdkQuery>)getFeaturesMapper:(GetFeaturesMapper)mapper {
  return [self qor_liveQuery:objectQuery(_queries->getFeatures(),
                                         mapperFunction<qor::db::FeaturesLocal>(mapper))];
}

- (void)insertFeaturesFeaturesLocal:(Qor_sdkFeaturesLocal *)row {
  qor::db::FeaturesLocal cpp = qor::objc::toCpp(row);
  qor::db::FeaturesQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.insertFeatures(cpp); });
}

- (void)deleteFeatures {
  qor::db::FeaturesQueries &queries = *_queries;
  qor::objc::runOrRaise([&] { queries.deleteFeatures(); });
}

@end
