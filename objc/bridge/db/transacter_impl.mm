#import "bridge/db/sdk_objects.h"

#import "bridge/data/data_values.h"
#import "bridge/data/raise_failure.h"

namespace qor::objc {

void raiseIfFailed(const std::exception_ptr& failure) {
  if (failure) raiseFailure(failure);
}

}  // namespace qor::objc

@implementation Qor_sdkTransacterImpl

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

- (instancetype)qor_initWithTransacter:(std::shared_ptr<qor::db::Transacter>)transacter {
  self = [super init];
  if (self) _transacter = new std::shared_ptr<qor::db::Transacter>(std::move(transacter));
  return self;
}

- (void)dealloc {
  delete _transacter;
  [super dealloc];
}

- (const std::shared_ptr<qor::db::Transacter>&)qor_transacter {
  return *_transacter;
}

- (id<Qor_sdkQuery>)qor_liveQuery:(std::shared_ptr<qor::objc::ObjectQuery>)query {
  return [Qor_sdkQueryImpl qor_queryWithObjectQuery:std::move(query) owner:*_transacter];
}

- (void)transactionNoEnclosing:(BOOL)noEnclosing body:(void (^)(void))body {
  qor::objc::requireObject(body, "the transaction body");
  qor::db::Transacter& transacter = **_transacter;
  qor::objc::runOrRaise([&] { transacter.transaction([&] { body(); }, noEnclosing != NO); });
}

- (id)transactionWithResultNoEnclosing:(BOOL)noEnclosing body:(id (^)(void))body {
  qor::objc::requireObject(body, "the transaction body");
  qor::db::Transacter& transacter = **_transacter;
  qor::objc::OpaqueObjcRef result;
  qor::objc::runOrRaise([&] {
    transacter.transaction([&] { result = qor::objc::OpaqueObjcRef(body()); }, noEnclosing != NO);
  });
  return [[qor::objc::objectOf(result) retain] autorelease];
}

@end
