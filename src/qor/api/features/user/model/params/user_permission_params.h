/*
 * Lists the permissions as an enum and, through EnumValues, as a compile-time array that code can
 * loop over.
 */
#pragma once

// The permissions the host can ask about (QorUserAccess::isPermissionGranted).

#include <array>
#include <cstdint>
#include <string_view>

#include "qor/tools/exceptions/enum_values.h"

namespace qor {

// Values run from 0 without gaps and enumName uses them as indices: NTE_CHANGE is 2 and takes the
// third name, so a new entry needs its name at the same position.
enum class UserPermissionParams : int32_t {
  WORK_ORDER_STATUS_CHANGE,
  WORK_ORDER_CHANGE,
  NTE_CHANGE,
  MASK_MONEY,
  WORK_ORDER_CREATE,
  SITE_AUDIT,
  PROPOSAL_PROCESS,
};

// The entry's name, its text form.
std::string_view enumName(UserPermissionParams entry);

template <>
struct EnumValues<UserPermissionParams> {
  // Kept by hand: an entry left out here still compiles.
  static constexpr std::array kAll{UserPermissionParams::WORK_ORDER_STATUS_CHANGE,
                                   UserPermissionParams::WORK_ORDER_CHANGE,
                                   UserPermissionParams::NTE_CHANGE,
                                   UserPermissionParams::MASK_MONEY,
                                   UserPermissionParams::WORK_ORDER_CREATE,
                                   UserPermissionParams::SITE_AUDIT,
                                   UserPermissionParams::PROPOSAL_PROCESS};
};

}  // namespace qor
