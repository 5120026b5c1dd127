#pragma once

// The tokens of a login the host made earlier, the argument of QorMigration::migration.
// The text form masks token and refreshToken.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/api/features/migration/migration_token_type_params.h"
#include "qor/tools/record.h"

namespace qor {

struct ConfigurationMigrationParams {
  MigrationTokenTypeParams migrationType;
  std::string token;
  std::string tokenType;
  std::string refreshToken;
  int32_t defaultSubscribeId;

  static constexpr std::string_view kTypeName = "ConfigurationMigrationParams";
  static constexpr auto kFields =
      std::tuple{field("migrationType", &ConfigurationMigrationParams::migrationType),
                 secretField("token", &ConfigurationMigrationParams::token),
                 field("tokenType", &ConfigurationMigrationParams::tokenType),
                 secretField("refreshToken", &ConfigurationMigrationParams::refreshToken),
                 field("defaultSubscribeId", &ConfigurationMigrationParams::defaultSubscribeId)};
  QOR_RECORD(ConfigurationMigrationParams)
};

}  // namespace qor
