#include "qor/sdk/shared_database.h"

#include <utility>

#include "qor/data/core/local/adapters/dashboard_adapter.h"
#include "qor/data/core/local/adapters/user_role_adapter.h"
#include "qor/platform/shared_per_file.h"

namespace qor {
namespace {

// The database object of one file, made as the start-up object makes it.
struct DatabaseOfFile {
  explicit DatabaseOfFile(const std::filesystem::path& file) {
    auto driver = std::make_shared<db::SqlDriver>(file.parent_path(), db::QorSdkDatabase::Schema(),
                                                  file.filename().string());
    auto adapter = std::make_shared<const db::UserLocal::Adapter>(
        std::make_shared<local::UserRoleAdapter>(), std::make_shared<local::DashboardAdapter>());
    database = db::QorSdkDatabase::invoke(std::move(driver), std::move(adapter));
  }
  std::shared_ptr<db::QorSdkDatabase> database;
};

}  // namespace

std::shared_ptr<db::QorSdkDatabase> sharedDatabase(const std::filesystem::path& file) {
  auto held = platform::sharedPerFile<DatabaseOfFile>(file);
  // Whoever holds the database holds its entry, so the file keeps one object while in use.
  return std::shared_ptr<db::QorSdkDatabase>(held, held->database.get());
}

}  // namespace qor
