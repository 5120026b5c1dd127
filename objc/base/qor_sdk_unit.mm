#import "base/qor_sdk_unit.h"

#import "bridge/base_private.h"

@implementation Qor_sdkUnit

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (Qor_sdkUnit *)unit {
  static Qor_sdkUnit *const unit = qor::objc::createInstance([Qor_sdkUnit class]);
  return unit;
}

- (NSString *)description {
  return @"Unit";
}

@end
