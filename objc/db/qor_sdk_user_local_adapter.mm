#import "db/qor_sdk_user_local_adapter.h"

#import "bridge/base_private.h"

@implementation Qor_sdkUserLocalAdapter

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.db.UserLocal.Adapter";
}

- (instancetype)initWithRolesAdapter:(id<Qor_sdkColumnAdapter>)rolesAdapter
                   dashboardsAdapter:(id<Qor_sdkColumnAdapter>)dashboardsAdapter {
  self = [super init];
  if (self) {
    _rolesAdapter = [rolesAdapter retain];
    _dashboardsAdapter = [dashboardsAdapter retain];
  }
  return self;
}

- (void)dealloc {
  [_dashboardsAdapter release];
  [_rolesAdapter release];
  [super dealloc];
}

- (id<Qor_sdkColumnAdapter>)rolesAdapter {
  return _rolesAdapter;
}

- (id<Qor_sdkColumnAdapter>)dashboardsAdapter {
  return _dashboardsAdapter;
}

@end
