#import "api/qor_sdk_dashboard.h"

#import "bridge/data_class.h"

namespace {

const qor::objc::DataClassShape &dashboardShape() {
  static const qor::objc::DataClassShape shape{
      "Dashboard",
      {qor::objc::int32Property("id", @selector(id)),
       qor::objc::objectProperty("name", @selector(name))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkDashboard

QOR_DATA_CLASS(dashboardShape())

- (instancetype)initWithId:(int32_t)identifier name:(NSString *)name {
  self = [super init];
  if (self) {
    _id = identifier;
    _name = [name copy];
  }
  return self;
}

- (void)dealloc {
  [_name release];
  [super dealloc];
}

- (Qor_sdkDashboard *)doCopyId:(int32_t)identifier name:(NSString *)name {
  return [[[Qor_sdkDashboard alloc] initWithId:identifier name:name] autorelease];
}

- (int32_t)component1 {
  return [self id];
}

- (NSString *)component2 {
  return [self name];
}

- (int32_t)id {
  return _id;
}

- (NSString *)name {
  return _name;
}

@end
