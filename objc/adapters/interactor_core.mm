#import "adapters/interactor_core.h"

#include <objc/runtime.h>

namespace qor::objc {

void refuseApiObject(id interactor, id _Nullable object, Protocol* protocol, SEL selector) {
  [interactor release];
  [NSException raise:NSInvalidArgumentException
              format:@"%s needs an object conforming to %s, got %@", sel_getName(selector),
                     protocol_getName(protocol),
                     object == nil ? @"nil" : NSStringFromClass([object class])];
  __builtin_unreachable();
}

}  // namespace qor::objc
