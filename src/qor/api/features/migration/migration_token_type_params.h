#pragma once

// The kind of token the host hands over in QorMigration::migration: an OAuth access token or a JWT.

#include <array>
#include <cstdint>
#include <string_view>

#include "qor/tools/exceptions/enum_values.h"

namespace qor {

enum class MigrationTokenTypeParams : int32_t {
  ACCESS_TOKEN,
  JWT_TOKEN,
};

// The entry's name, its text form.
std::string_view enumName(MigrationTokenTypeParams entry);

template <>
struct EnumValues<MigrationTokenTypeParams> {
  static constexpr std::array kAll{MigrationTokenTypeParams::ACCESS_TOKEN,
                                   MigrationTokenTypeParams::JWT_TOKEN};
};

}  // namespace qor
