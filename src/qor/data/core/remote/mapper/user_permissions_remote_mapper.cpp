/*
 * Flattens the three-state permission flags to plain booleans through orFalse. After this step a
 * flag the service left unstated can no longer be told from one it sent as false.
 */
#include "qor/data/core/remote/mapper/user_permissions_remote_mapper.h"

#include "qor/data/core/remote/tools/or_false.h"

namespace qor {

UserPermissionsData UserPermissionsRemoteMapper::map(const UserPermissionsRemote& model) const {
  // The enable flags and their plain counterparts are separate values: enableSiteAudit fills
  // isEnableSiteAuditEnabled, siteAudit fills isSiteAuditEnabled. The initializers must keep the
  // member order of UserPermissionsData.
  return UserPermissionsData{
      .isEnableCreateWorkOrderEnabled = orFalse(model.enableCreateWorkOrder),
      .isEnableSiteAuditEnabled = orFalse(model.enableSiteAudit),
      .isSiteAuditEnabled = orFalse(model.siteAudit),
      .isCreateWorkOrderEnabled = orFalse(model.createWorkOrder),
      .isViewWorkOrderEnabled = orFalse(model.viewWorkOrder),
      .isEditWorkOrderEnabled = orFalse(model.editWorkOrder),
      .isWorkOrderStatusChangeEnabled = orFalse(model.workOrderStatusChange),
      .isChangeableNteEnabled = orFalse(model.changeableNte),
      .isMaskMoneyEnabled = orFalse(model.maskMoney),
      .isBadgeReviewerEnabled = orFalse(model.badgeReviewer),
      .isProposalProcessEnabled = orFalse(model.isProposalProcess),
      .isProposalReadEnabled = orFalse(model.isProposalRead),
      .isProposalEnabled = orFalse(model.isProposalEnabled),
  };
}

}  // namespace qor
