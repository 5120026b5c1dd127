#import "bridge/db/sdk_objects.h"

#import "bridge/base_private.h"
#import "bridge/data/data_values.h"
#import "bridge/strings.h"
#include "qor/platform/log/log.h"

namespace {

using qor::objc::OpaqueObjcRef;
using qor::objc::objectOf;

// Tells a host listener. What it raises is stopped here: the commit that notifies is done, and
// the writer and the other listeners must not see the listener's exception.
class HostQueryListener final : public qor::db::QueryListener {
 public:
  explicit HostQueryListener(id<Qor_sdkQueryListener> listener) : listener_(listener) {}

  void queryResultsChanged() override {
    NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
    @try {
      [objectOf(listener_) queryResultsChanged];
    } @catch (id raised) {
      NSString *name = [raised isKindOfClass:[NSException class]]
                           ? [static_cast<NSException *>(raised) name]
                           : NSStringFromClass([raised class]);
      qor::log::Log::e("A query listener raised " + qor::objc::toCpp(name));
    }
    [pool drain];
  }

 private:
  OpaqueObjcRef listener_;
};

}  // namespace

@implementation Qor_sdkQueryImpl

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (instancetype)qor_queryWithObjectQuery:(std::shared_ptr<qor::objc::ObjectQuery>)query
                                   owner:(std::shared_ptr<const void>)owner {
  Qor_sdkQueryImpl *made = [qor::objc::allocateInstance(self) init];
  made->_query = new std::shared_ptr<qor::objc::ObjectQuery>(std::move(query));
  made->_owner = new std::shared_ptr<const void>(std::move(owner));
  made->_listeners = new std::vector<std::pair<id, std::shared_ptr<qor::db::QueryListener>>>();
  return [made autorelease];
}

- (void)dealloc {
  if (_listeners != nullptr) {
    for (const auto &[host, listener] : *_listeners) (*_query)->removeListener(listener);
    delete _listeners;
  }
  delete _query;
  // Last: the select's registry and driver belong to the database.
  delete _owner;
  [super dealloc];
}

- (const std::shared_ptr<qor::objc::ObjectQuery> &)qor_objectQuery {
  return *_query;
}

- (NSString *)description {
  return qor::objc::toObjc((*_query)->toString());
}

- (NSArray *)executeAsList {
  qor::objc::ListOutcome outcome = qor::objc::executeAsList(**_query);
  qor::objc::raiseIfFailed(outcome.failure);
  NSMutableArray *values = [NSMutableArray arrayWithCapacity:outcome.values.size()];
  for (const OpaqueObjcRef &value : outcome.values) [values addObject:objectOf(value)];
  return [[values copy] autorelease];
}

- (id)executeAsOne {
  qor::objc::RowOutcome outcome = qor::objc::executeAsOne(**_query);
  qor::objc::raiseIfFailed(outcome.failure);
  return [[objectOf(*outcome.value) retain] autorelease];
}

- (id)executeAsOneOrNull {
  qor::objc::RowOutcome outcome = qor::objc::executeAsOneOrNull(**_query);
  qor::objc::raiseIfFailed(outcome.failure);
  return outcome.value ? [[objectOf(*outcome.value) retain] autorelease] : nil;
}

- (void)addListenerListener:(id<Qor_sdkQueryListener>)listener {
  qor::objc::requireObject(listener, "the listener");
  auto cpp = std::make_shared<HostQueryListener>(listener);
  _listeners->emplace_back(listener, cpp);
  (*_query)->addListener(cpp);
}

- (void)removeListenerListener:(id<Qor_sdkQueryListener>)listener {
  for (auto entry = _listeners->begin(); entry != _listeners->end(); ++entry) {
    if (entry->first == listener) {
      const auto cpp = std::move(entry->second);
      _listeners->erase(entry);
      (*_query)->removeListener(cpp);
      return;
    }
  }
}

@end
