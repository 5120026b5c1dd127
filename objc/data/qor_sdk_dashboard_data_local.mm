#import "data/qor_sdk_dashboard_data_local.h"

#import "bridge/base_private.h"
#import "bridge/data/json_serializer_impl.h"
#import "bridge/data_class.h"

namespace {

const qor::objc::DataClassShape &dashboardDataLocalShape() {
  static const qor::objc::DataClassShape shape{
      "DashboardDataLocal",
      {qor::objc::int32Property("id", @selector(id)),
       qor::objc::objectProperty("name", @selector(name))}};
  return shape;
}

}  // namespace

@implementation Qor_sdkDashboardDataLocal

QOR_DATA_CLASS(dashboardDataLocalShape())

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

- (Qor_sdkDashboardDataLocal *)doCopyId:(int32_t)identifier name:(NSString *)name {
  return [[[Qor_sdkDashboardDataLocal alloc] initWithId:identifier name:name] autorelease];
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

@implementation Qor_sdkDashboardDataLocalCompanion

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.data.core.local.models.user.DashboardDataLocal.Companion";
}

+ (BOOL)qor_isFactoryOnly {
  return YES;
}

+ (instancetype)companion {
  static Qor_sdkDashboardDataLocalCompanion *const companion =
      qor::objc::createInstance([Qor_sdkDashboardDataLocalCompanion class]);
  return companion;
}

- (id<Qor_sdkJsonSerializer>)serializer {
  return qor::objc::serializerOf<qor::local::DashboardDataLocal, Qor_sdkDashboardDataLocal>();
}

@end
