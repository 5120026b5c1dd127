/*
 * Holds the permission flags as the service states them, keeping "not stated" apart from false;
 * UserPermissionsRemoteMapper later merges the two. The struct lists its members twice, by C++
 * name for the record support and by JSON key for reading. A new flag needs a member, an entry in
 * both lists and a line in the mapper to reach the data model.
 */
#pragma once

#include <optional>
#include <string_view>
#include <tuple>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// Body of the application-access response: thirteen flags, each true, false
// or null (absent or sent as null).
struct UserPermissionsRemote {
  using Flag = std::optional<bool>;
  // Independent of createWorkOrder, which has its own key and its own target flag.
  Flag enableCreateWorkOrder;
  Flag enableSiteAudit;
  Flag siteAudit;
  Flag createWorkOrder;
  Flag viewWorkOrder;
  Flag editWorkOrder;
  Flag workOrderStatusChange;
  Flag changeableNte;
  Flag maskMoney;
  Flag badgeReviewer;
  Flag isProposalProcess;
  Flag isProposalRead;
  Flag isProposalEnabled;

  using R = UserPermissionsRemote;
  static constexpr std::string_view kTypeName = "UserPermissionsRemote";
  static constexpr auto kFields =
      std::tuple{field("enableCreateWorkOrder", &R::enableCreateWorkOrder),
                 field("enableSiteAudit", &R::enableSiteAudit),
                 field("siteAudit", &R::siteAudit),
                 field("createWorkOrder", &R::createWorkOrder),
                 field("viewWorkOrder", &R::viewWorkOrder),
                 field("editWorkOrder", &R::editWorkOrder),
                 field("workOrderStatusChange", &R::workOrderStatusChange),
                 field("changeableNte", &R::changeableNte),
                 field("maskMoney", &R::maskMoney),
                 field("badgeReviewer", &R::badgeReviewer),
                 field("isProposalProcess", &R::isProposalProcess),
                 field("isProposalRead", &R::isProposalRead),
                 field("isProposalEnabled", &R::isProposalEnabled)};

  // A literal, not derived from the C++ namespace, so moving or renaming the struct leaves it
  // unchanged.
  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.response.user.UserPermissionsRemote";
  // The member names do not always follow the keys: "EnableWorkOrderCreation" fills
  // enableCreateWorkOrder and "ProposalsRead" fills isProposalRead. The key text is what has to
  // match the service. With "EnableSiteAudit" true and "SiteAudit" null, the first flag holds true
  // and the second stays empty.
  static constexpr auto kJsonElements =
      std::tuple{json::optionalKey("EnableWorkOrderCreation", &R::enableCreateWorkOrder),
                 json::optionalKey("EnableSiteAudit", &R::enableSiteAudit),
                 json::optionalKey("SiteAudit", &R::siteAudit),
                 json::optionalKey("CreateWorkOrder", &R::createWorkOrder),
                 json::optionalKey("ViewWorkOrder", &R::viewWorkOrder),
                 json::optionalKey("EditWorkOrder", &R::editWorkOrder),
                 json::optionalKey("WorkOrderStatusChange", &R::workOrderStatusChange),
                 json::optionalKey("ChangeableNte", &R::changeableNte),
                 json::optionalKey("MaskMoney", &R::maskMoney),
                 json::optionalKey("BadgeReviewer", &R::badgeReviewer),
                 json::optionalKey("ProposalsProcess", &R::isProposalProcess),
                 json::optionalKey("ProposalsRead", &R::isProposalRead),
                 json::optionalKey("ProposalsEnable", &R::isProposalEnabled)};

  QOR_RECORD(UserPermissionsRemote)
};

}  // namespace qor
