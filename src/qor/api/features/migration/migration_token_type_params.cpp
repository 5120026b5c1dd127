/*
 * Names a token kind by using its numeric value as an index, so kNames must follow the enum's
 * order.
 */
#include "qor/api/features/migration/migration_token_type_params.h"

#include <cstddef>

namespace qor {
namespace {

constexpr std::array<std::string_view, 2> kNames{
    "ACCESS_TOKEN",
    "JWT_TOKEN",
};

}  // namespace

std::string_view enumName(MigrationTokenTypeParams entry) {
  return kNames.at(static_cast<std::size_t>(entry));
}

}  // namespace qor
