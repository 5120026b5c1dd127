/*
 * Describes one table row as a plain struct together with a compile-time list that ties column
 * names to members. The two list members differ in type from their columns, so the nested Adapter
 * carries a converter to and from std::string for each of them.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "qor/data/core/local/models/user/dashboard_data_local.h"
#include "qor/db/column_adapter.h"
#include "qor/db/row.h"

namespace qor::db {

// A row of table UserLocal: the signed-in user's profile. `roles` and
// `dashboards` live in TEXT columns through the adapters of UserLocal::Adapter.
struct UserLocal {
  // The numeric and bool members have no default initialisers, so a row declared without braces
  // holds indeterminate values in them until they are assigned.
  int32_t id;
  std::string name;
  std::string fullName;
  std::string email;
  std::vector<int32_t> roles;
  std::vector<local::DashboardDataLocal> dashboards;
  bool isDashboard;
  bool isUniversalUser;
  // A 32-bit float holds whole numbers exactly only up to 16777216; 16777217 is rounded to
  // 16777216.
  float proposalLimit;
  int32_t proposalCurrencyId;
  bool isAccountPayableManager;
  bool isMlpUser;
  bool eulaSigned;
  int32_t subscriberId;
  int32_t defaultHvUserSetupId;

  // The column adapters of the two list columns; an immutable holder shared by
  // the database's query objects (identity, no value equality).
  struct Adapter {
    using RolesAdapter = ColumnAdapter<std::vector<int32_t>, std::string>;
    using DashboardsAdapter = ColumnAdapter<std::vector<local::DashboardDataLocal>, std::string>;

    // Takes shared ownership of both converters; a null pointer is stored as it is, without a
    // check.
    Adapter(std::shared_ptr<const RolesAdapter> roles,
            std::shared_ptr<const DashboardsAdapter> dashboards)
        : rolesAdapter(std::move(roles)), dashboardsAdapter(std::move(dashboards)) {}
    Adapter(const Adapter&) = delete;
    Adapter& operator=(const Adapter&) = delete;

    // Pointer and converter are both const, so a holder keeps the same converters for its whole
    // life.
    const std::shared_ptr<const RolesAdapter> rolesAdapter;
    const std::shared_ptr<const DashboardsAdapter> dashboardsAdapter;
  };

  static constexpr std::string_view kTypeName = "UserLocal";
  // Fifteen entries, one per data member and in the same order. The column name is a separate
  // string: renaming a member does not change it, and a new member stays out of the list until it
  // gets an entry here.
  static constexpr auto kFields =
      std::tuple{field("id", &UserLocal::id),
                 field("name", &UserLocal::name),
                 field("fullName", &UserLocal::fullName),
                 field("email", &UserLocal::email),
                 field("roles", &UserLocal::roles),
                 field("dashboards", &UserLocal::dashboards),
                 field("isDashboard", &UserLocal::isDashboard),
                 field("isUniversalUser", &UserLocal::isUniversalUser),
                 field("proposalLimit", &UserLocal::proposalLimit),
                 field("proposalCurrencyId", &UserLocal::proposalCurrencyId),
                 field("isAccountPayableManager", &UserLocal::isAccountPayableManager),
                 field("isMlpUser", &UserLocal::isMlpUser),
                 field("eulaSigned", &UserLocal::eulaSigned),
                 field("subscriberId", &UserLocal::subscriberId),
                 field("defaultHvUserSetupId", &UserLocal::defaultHvUserSetupId)};
  QOR_ROW(UserLocal)
};

}  // namespace qor::db
