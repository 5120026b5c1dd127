/*
 * Picks nine of the thirteen cached access flags and assigns each to its domain field explicitly,
 * as most names differ between the two records.
 */
#include "qor/data/mapper/user_permissions_mapper.h"

namespace qor {

UserPermissions UserPermissionsMapper::map(const UserPermissionsData& data) const {
  // With isEnableSiteAuditEnabled true but isSiteAuditEnabled false, isEnableSiteAudit comes out
  // false. The designated initialisers must keep the declaration order of UserPermissions.
  return UserPermissions{.isEnableCreateWorkOrder = data.isEnableCreateWorkOrderEnabled,
                         .isEnableSiteAudit = data.isSiteAuditEnabled,
                         .isEditWorkOrder = data.isEditWorkOrderEnabled,
                         .isWorkOrderStatusChange = data.isWorkOrderStatusChangeEnabled,
                         .isChangeableNte = data.isChangeableNteEnabled,
                         .isMaskMoney = data.isMaskMoneyEnabled,
                         .isProposalProcess = data.isProposalProcessEnabled,
                         .isProposalEnabled = data.isProposalEnabled,
                         .isProposalRead = data.isProposalReadEnabled};
}

}  // namespace qor
