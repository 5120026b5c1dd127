#pragma once

#include "qor/data/model/user/user_permissions_data.h"
#include "qor/domain/logic/user/model/user_permissions.h"

namespace qor {

// The nine access rights the domain answers permission checks from. The site-audit right is the
// service's "SiteAudit" flag, not "EnableSiteAudit"; the create, view and edit work-order and
// badge-reviewer flags beyond those listed stay in the cache. Stateless and pure; any thread.
class UserPermissionsMapper {
 public:
  UserPermissions map(const UserPermissionsData& data) const;
};

}  // namespace qor
