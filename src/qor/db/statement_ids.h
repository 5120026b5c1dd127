#pragma once

#include <cstdint>

namespace qor::db {

// Fixed, distinct identifiers of every select and write; the driver keeps each
// prepared statement under its identifier, and the transacter records a
// write's notification once per identifier. Never stored.
enum class StatementId : int32_t {
  kGetUser = 1,
  kGetUserId,
  kInsertUser,
  kDeleteUser,
  kGetFeatures,
  kInsertFeatures,
  kDeleteFeatures,
  kGetPermissions,
  kInsertPermissions,
  kDeletePermissions,
  kGetAppSettings,
  kInsertAppSettings,
  kDeleteAppSettings,
  kSelectAllSubsidiaries,
  kInsertSubsidiary,
  kDeleteAllSubsidiaries,
  kSetCurrentSubsidiary,
  kRemoveOldCurrentSubsidiary,
  kGetAccount,
  kInsertAccount,
  kDeleteAllAccounts,
};

constexpr int32_t id(StatementId statement) { return static_cast<int32_t>(statement); }

}  // namespace qor::db
