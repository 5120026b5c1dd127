/*
 * Describes one row of permission flags twice: as plain bool members, and as a compile-time tuple
 * that pairs a column name with a pointer to its member. The tuple lets generic row code reach the
 * flags without naming them. Both keep the same order, which matters because a mapper given to
 * UserPermissionsQueries receives the columns by position.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "qor/db/row.h"

namespace qor::db {

// A row of table UserPermissionsLocal: the user's permission flags, in column order.
struct UserPermissionsLocal {
  bool isEnableCreateWorkOrder;
  bool isEnableSiteAudit;
  bool isSiteAudit;
  bool isCreateWorkOrder;
  bool isViewWorkOrder;
  bool isEditWorkOrder;
  bool isWorkOrderStatusChange;
  bool isChangeableNte;
  bool isMaskMoney;
  bool isBadgeReviewer;
  bool isProposalProcess;
  bool isProposalRead;
  bool isProposalEnabled;

  static constexpr std::string_view kTypeName = "UserPermissionsLocal";
  // Thirteen entries for thirteen members. The flags are bool throughout, so a name paired with
  // the wrong member still compiles, for example "isSiteAudit" with isCreateWorkOrder. A new flag
  // needs its entry at the matching place.
  static constexpr auto kFields =
      std::tuple{field("isEnableCreateWorkOrder", &UserPermissionsLocal::isEnableCreateWorkOrder),
                 field("isEnableSiteAudit", &UserPermissionsLocal::isEnableSiteAudit),
                 field("isSiteAudit", &UserPermissionsLocal::isSiteAudit),
                 field("isCreateWorkOrder", &UserPermissionsLocal::isCreateWorkOrder),
                 field("isViewWorkOrder", &UserPermissionsLocal::isViewWorkOrder),
                 field("isEditWorkOrder", &UserPermissionsLocal::isEditWorkOrder),
                 field("isWorkOrderStatusChange", &UserPermissionsLocal::isWorkOrderStatusChange),
                 field("isChangeableNte", &UserPermissionsLocal::isChangeableNte),
                 field("isMaskMoney", &UserPermissionsLocal::isMaskMoney),
                 field("isBadgeReviewer", &UserPermissionsLocal::isBadgeReviewer),
                 field("isProposalProcess", &UserPermissionsLocal::isProposalProcess),
                 field("isProposalRead", &UserPermissionsLocal::isProposalRead),
                 field("isProposalEnabled", &UserPermissionsLocal::isProposalEnabled)};
  QOR_ROW(UserPermissionsLocal)
};

}  // namespace qor::db
