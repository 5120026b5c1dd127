#import "core/qor_sdk_task_scope.h"

#import "bridge/base_private.h"
#import "core/task_context_private.h"

@interface Qor_sdkTaskContext (QorPrivate)
+ (Qor_sdkTaskContext *)qor_context;
- (qor::objc::TaskScope *)qor_scope;
@end

@implementation Qor_sdkTaskContext

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.core.TaskContext";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (Qor_sdkTaskContext *)qor_context {
  Qor_sdkTaskContext *context = qor::objc::createInstance([Qor_sdkTaskContext class]);
  context->_qorScope = new qor::objc::TaskScope();
  return [context autorelease];
}

- (void)dealloc {
  delete static_cast<qor::objc::TaskScope *>(_qorScope);
  [super dealloc];
}

- (qor::objc::TaskScope *)qor_scope {
  return static_cast<qor::objc::TaskScope *>(_qorScope);
}

@end

namespace qor::objc {

Qor_sdkTaskContext *makeTaskContext() { return [Qor_sdkTaskContext qor_context]; }

TaskScope &scopeOf(Qor_sdkTaskContext *context) { return *[context qor_scope]; }

}  // namespace qor::objc
