#import "adapters/interactor_core.h"

namespace qor::objc {

void refuseApiObject(id interactor, id _Nullable object, const char* protocol, SEL selector) {
  [interactor release];
  [NSException raise:NSInvalidArgumentException
              format:@"%s needs an object conforming to %s, got %@", sel_getName(selector),
                     protocol, object == nil ? @"nil" : NSStringFromClass([object class])];
  __builtin_unreachable();
}

}  // namespace qor::objc
