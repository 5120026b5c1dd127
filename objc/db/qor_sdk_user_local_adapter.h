#pragma once

// The two column adapters a database object applies to table UserLocal: rolesAdapter between the
// roles list (an NSArray of Qor_sdkInt) and its stored text, dashboardsAdapter between the
// dashboards list (an NSArray of Qor_sdkDashboardDataLocal) and its stored text. A plain record:
// it only keeps the two adapters (retained); identity equality, hash and text. Main thread.

#import "base/qor_sdk_base.h"
#import "db/qor_sdk_column_adapter.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkUserLocalAdapter : Qor_sdkBase {
 @private
  id<Qor_sdkColumnAdapter> _rolesAdapter;
  id<Qor_sdkColumnAdapter> _dashboardsAdapter;
}
- (instancetype)initWithRolesAdapter:(id<Qor_sdkColumnAdapter>)rolesAdapter
                   dashboardsAdapter:(id<Qor_sdkColumnAdapter>)dashboardsAdapter;
QOR_SDK_INIT_UNAVAILABLE
@property(readonly) id<Qor_sdkColumnAdapter> rolesAdapter;
@property(readonly) id<Qor_sdkColumnAdapter> dashboardsAdapter;
@end

NS_ASSUME_NONNULL_END
