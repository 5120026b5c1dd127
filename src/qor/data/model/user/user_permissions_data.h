/*
 * Keeps thirteen access flags side by side, each stored independently, with kFields giving generic
 * record code their names. UserPermissionsMapper reads nine of them by member name; the other four
 * go no further through that mapper.
 */
#pragma once

// The user's application-access flags, in the order of the application-access body.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct UserPermissionsData {
  bool isEnableCreateWorkOrderEnabled;
  // Easily confused with the next flag: the domain's isEnableSiteAudit is filled from
  // isSiteAuditEnabled, not from this one.
  bool isEnableSiteAuditEnabled;
  bool isSiteAuditEnabled;
  // Distinct from isEnableCreateWorkOrderEnabled, which is the one that UserPermissionsMapper
  // passes on.
  bool isCreateWorkOrderEnabled;
  bool isViewWorkOrderEnabled;
  bool isEditWorkOrderEnabled;
  bool isWorkOrderStatusChangeEnabled;
  bool isChangeableNteEnabled;
  bool isMaskMoneyEnabled;
  bool isBadgeReviewerEnabled;
  bool isProposalProcessEnabled;
  // Comes before isProposalEnabled here, while the domain record lists the two the other way
  // round; match them by name, not by position.
  bool isProposalReadEnabled;
  bool isProposalEnabled;

  static constexpr std::string_view kTypeName = "UserPermissionsData";
  // Keeps the declaration order, with each string equal to its member's name. It must follow the
  // members, since the initialiser can use only names already declared.
  static constexpr auto kFields = std::tuple{
      field("isEnableCreateWorkOrderEnabled", &UserPermissionsData::isEnableCreateWorkOrderEnabled),
      field("isEnableSiteAuditEnabled", &UserPermissionsData::isEnableSiteAuditEnabled),
      field("isSiteAuditEnabled", &UserPermissionsData::isSiteAuditEnabled),
      field("isCreateWorkOrderEnabled", &UserPermissionsData::isCreateWorkOrderEnabled),
      field("isViewWorkOrderEnabled", &UserPermissionsData::isViewWorkOrderEnabled),
      field("isEditWorkOrderEnabled", &UserPermissionsData::isEditWorkOrderEnabled),
      field("isWorkOrderStatusChangeEnabled", &UserPermissionsData::isWorkOrderStatusChangeEnabled),
      field("isChangeableNteEnabled", &UserPermissionsData::isChangeableNteEnabled),
      field("isMaskMoneyEnabled", &UserPermissionsData::isMaskMoneyEnabled),
      field("isBadgeReviewerEnabled", &UserPermissionsData::isBadgeReviewerEnabled),
      field("isProposalProcessEnabled", &UserPermissionsData::isProposalProcessEnabled),
      field("isProposalReadEnabled", &UserPermissionsData::isProposalReadEnabled),
      field("isProposalEnabled", &UserPermissionsData::isProposalEnabled)};
  QOR_RECORD(UserPermissionsData)
};

}  // namespace qor
