/*
 * Turns a permission into its text form by using the enum's number as an index into a table of
 * names.
 */
#include "qor/api/features/user/model/params/user_permission_params.h"

#include <cstddef>

namespace qor {
namespace {

constexpr std::array<std::string_view, 7> kPermissionNames{
    "WORK_ORDER_STATUS_CHANGE", "WORK_ORDER_CHANGE", "NTE_CHANGE",       "MASK_MONEY",
    "WORK_ORDER_CREATE",        "SITE_AUDIT",        "PROPOSAL_PROCESS",
};

}  // namespace

std::string_view enumName(UserPermissionParams entry) {
  // at() throws std::out_of_range for a number outside 0 to 6.
  return kPermissionNames.at(static_cast<std::size_t>(entry));
}

}  // namespace qor
