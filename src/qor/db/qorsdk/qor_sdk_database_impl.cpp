/*
 * Holds the SQL that creates the six tables and builds the database object around a driver. A
 * driver constructed with this schema compares versions when it opens the file and calls create()
 * only for a file at version 0. The column order in the table texts is a contract: the feature,
 * permission, subscriber and user queries select with * and insert without column names, so moving
 * a column here shifts values there without an SQL error.
 */
#include "qor/db/qorsdk/qor_sdk_database_impl.h"

#include <string_view>

namespace qor::db {
namespace {

// Exact texts: the "id" column of the keyed tables carries two blanks.
constexpr std::string_view kCreateStatements[] = {
    "CREATE TABLE UserLocal(\n"
    "id INTEGER  NOT NULL PRIMARY KEY,\n"
    "name TEXT NOT NULL,\n"
    "fullName TEXT NOT NULL,\n"
    "email TEXT NOT NULL,\n"
    "roles TEXT NOT NULL,\n"
    "dashboards TEXT NOT NULL,\n"
    "isDashboard INTEGER NOT NULL,\n"
    "isUniversalUser INTEGER NOT NULL,\n"
    "proposalLimit REAL NOT NULL,\n"
    "proposalCurrencyId INTEGER NOT NULL,\n"
    "isAccountPayableManager INTEGER NOT NULL,\n"
    "isMlpUser INTEGER NOT NULL,\n"
    "eulaSigned INTEGER NOT NULL,\n"
    "subscriberId INTEGER NOT NULL,\n"
    "defaultHvUserSetupId INTEGER NOT NULL\n"
    ")",
    "CREATE TABLE FeaturesLocal(\n"
    "isProposalsEnabled INTEGER NOT NULL,\n"
    "isAlertsEnabled INTEGER NOT NULL,\n"
    "isDecisionEngineEnabled INTEGER NOT NULL,\n"
    "isFeedbackEnabled INTEGER NOT NULL,\n"
    "isAssetTaggingEnabled INTEGER NOT NULL,\n"
    "isCreateWObyAssetTagEnabled INTEGER NOT NULL,\n"
    "isSiteAuditEmailReportEnabled INTEGER NOT NULL,\n"
    "isProposalApproveReasonEnabled INTEGER NOT NULL,\n"
    "isVideoCapabilityEnabled INTEGER NOT NULL,\n"
    "isDecisionTreeDashEnabled INTEGER NOT NULL,\n"
    "isProposalAssignReasonEnabled INTEGER NOT NULL,\n"
    "isProviderFeedbackEnabled INTEGER NOT NULL,\n"
    "isShowReviewsCounterEnabled INTEGER NOT NULL,\n"
    "isInventoryManagementEnabled INTEGER NOT NULL,\n"
    "isEulaLoginEnabled INTEGER NOT NULL,\n"
    "isSitePlanningEnabled INTEGER NOT NULL,\n"
    "isShowAssignedTechniciansEnabled INTEGER NOT NULL,\n"
    "isShowInAppTutorialEnabled INTEGER NOT NULL,\n"
    "isSitePlanningV2Enabled INTEGER NOT NULL,\n"
    "isDoNotDispatchEnabled INTEGER NOT NULL,\n"
    "isFeedbackCustomQuestionsEnabled INTEGER NOT NULL,\n"
    "isBadgeScanningEnabled INTEGER NOT NULL,\n"
    "isShowWeatherTypeEnabled INTEGER NOT NULL,\n"
    "isSiteAccessRulesAdministrationEnabled INTEGER NOT NULL,\n"
    "isChecklistAssetTasksEnabled INTEGER NOT NULL,\n"
    "isIgnoreAssetTypeIdEnabled INTEGER NOT NULL,\n"
    "isAssetFirstMobileEnabled INTEGER NOT NULL\n"
    ")",
    "CREATE TABLE UserPermissionsLocal(\n"
    "isEnableCreateWorkOrder INTEGER NOT NULL,\n"
    "isEnableSiteAudit INTEGER NOT NULL,\n"
    "isSiteAudit INTEGER NOT NULL,\n"
    "isCreateWorkOrder INTEGER NOT NULL,\n"
    "isViewWorkOrder INTEGER NOT NULL,\n"
    "isEditWorkOrder INTEGER NOT NULL,\n"
    "isWorkOrderStatusChange INTEGER NOT NULL,\n"
    "isChangeableNte INTEGER NOT NULL,\n"
    "isMaskMoney INTEGER NOT NULL,\n"
    "isBadgeReviewer INTEGER NOT NULL,\n"
    "isProposalProcess INTEGER NOT NULL,\n"
    "isProposalRead INTEGER NOT NULL,\n"
    "isProposalEnabled INTEGER NOT NULL\n"
    ")",
    "CREATE TABLE AppSettingsLocal(\n"
    "id INTEGER  NOT NULL PRIMARY KEY,\n"
    "isAssetFirstWorkOrderCreation INTEGER NOT NULL\n"
    ")",
    "CREATE TABLE SubscriberLocal(\n"
    "id INTEGER  NOT NULL PRIMARY KEY,\n"
    "name TEXT NOT NULL,\n"
    "description TEXT NOT NULL,\n"
    "isCurrent INTEGER NOT NULL\n"
    ")",
    "CREATE TABLE AccountLocal(\n"
    "id INTEGER  NOT NULL PRIMARY KEY,\n"
    "isUniversalUser INTEGER NOT NULL\n"
    ")",
};

}  // namespace

// Built on the first call, once even with several threads, and kept until the program ends, so
// references handed out stay valid.
const QorSdkDatabaseImpl::Schema& QorSdkDatabaseImpl::Schema::instance() {
  static const Schema schema;
  return schema;
}

// SqlDriver::applySchema() calls this between BEGIN IMMEDIATE and COMMIT. If one statement throws,
// the tables made before it are rolled back and the file stays at version 0, so the next opening
// starts afresh. The driver has already set its connection by then, so these execute() calls use
// it instead of opening the file again.
void QorSdkDatabaseImpl::Schema::create(SqlDriver& driver) const {
  // Without an identifier the driver does not cache the statement, which suits texts that run once
  // per file.
  for (auto statement : kCreateStatements) driver.execute(std::nullopt, statement, 0);
}

// The order matters. The base takes *driver before the parameter is moved into driverOwner_; after
// that the parameter is empty, so the query objects get driver_ from the base. They also receive
// *this before it is fully built, so their constructors may store the reference but must not call
// through it.
QorSdkDatabaseImpl::QorSdkDatabaseImpl(std::shared_ptr<SqlDriver> driver,
                                       std::shared_ptr<const UserLocal::Adapter> userLocalAdapter)
    : TransacterImpl(*driver),
      driverOwner_(std::move(driver)),
      userLocalAdapter_(std::move(userLocalAdapter)),
      accountQueries_(*this, driver_),
      appSettingsQueries_(*this, driver_),
      featuresQueries_(*this, driver_),
      subsidiariesQueries_(*this, driver_),
      userQueries_(*this, driver_),
      userPermissionsQueries_(*this, driver_) {}

// Lets users of the public interface reach the schema without knowing the implementation class.
const SqlSchema& QorSdkDatabase::Schema() { return QorSdkDatabaseImpl::Schema::instance(); }

// Both pointers must be set: the constructor dereferences the driver, and the first getUser() or
// insertUser() dereferences the adapter.
std::shared_ptr<QorSdkDatabase> QorSdkDatabase::invoke(
    std::shared_ptr<SqlDriver> driver, std::shared_ptr<const UserLocal::Adapter> userLocalAdapter) {
  return std::make_shared<QorSdkDatabaseImpl>(std::move(driver), std::move(userLocalAdapter));
}

}  // namespace qor::db
