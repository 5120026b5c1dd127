#import "api/qor_sdk_migration_token_type_params.h"

#import "bridge/enum_entries.h"
#include "qor/api/features/migration/migration_token_type_params.h"

using qor::MigrationTokenTypeParams;

namespace {

Qor_sdkMigrationTokenTypeParams *entry(MigrationTokenTypeParams value) {
  return qor::objc::enumEntry([Qor_sdkMigrationTokenTypeParams class], value);
}

}  // namespace

@implementation Qor_sdkMigrationTokenTypeParams

+ (Qor_sdkMigrationTokenTypeParams *)accessToken {
  return entry(MigrationTokenTypeParams::ACCESS_TOKEN);
}

+ (Qor_sdkMigrationTokenTypeParams *)jwtToken {
  return entry(MigrationTokenTypeParams::JWT_TOKEN);
}

+ (Qor_sdkArray<Qor_sdkMigrationTokenTypeParams *> *)values {
  return qor::objc::enumValues<MigrationTokenTypeParams>([Qor_sdkMigrationTokenTypeParams class]);
}

@end
