#pragma once

// The access rights the domain answers permission checks from. The last three
// stand as process, enabled, read (not the data layer's process, read, enabled).

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/tools/record.h"

namespace qor {

struct UserPermissions {
  bool isEnableCreateWorkOrder;
  bool isEnableSiteAudit;
  bool isEditWorkOrder;
  bool isWorkOrderStatusChange;
  bool isChangeableNte;
  bool isMaskMoney;
  bool isProposalProcess;
  bool isProposalEnabled;
  bool isProposalRead;

  static constexpr std::string_view kTypeName = "UserPermissions";
  static constexpr auto kFields =
      std::tuple{field("isEnableCreateWorkOrder", &UserPermissions::isEnableCreateWorkOrder),
                 field("isEnableSiteAudit", &UserPermissions::isEnableSiteAudit),
                 field("isEditWorkOrder", &UserPermissions::isEditWorkOrder),
                 field("isWorkOrderStatusChange", &UserPermissions::isWorkOrderStatusChange),
                 field("isChangeableNte", &UserPermissions::isChangeableNte),
                 field("isMaskMoney", &UserPermissions::isMaskMoney),
                 field("isProposalProcess", &UserPermissions::isProposalProcess),
                 field("isProposalEnabled", &UserPermissions::isProposalEnabled),
                 field("isProposalRead", &UserPermissions::isProposalRead)};
  QOR_RECORD(UserPermissions)
};

}  // namespace qor
