#include "qor/sdk/shared_database.h"

#include <map>
#include <mutex>
#include <system_error>

#include "qor/data/core/local/adapters/dashboard_adapter.h"
#include "qor/data/core/local/adapters/user_role_adapter.h"

namespace qor {
namespace {

std::filesystem::path fileKey(const std::filesystem::path& file) {
  std::error_code error;
  auto key = std::filesystem::weakly_canonical(std::filesystem::absolute(file, error), error);
  return error ? file.lexically_normal() : key;
}

std::shared_ptr<db::QorSdkDatabase> openDatabase(const std::filesystem::path& file) {
  auto driver = std::make_shared<db::SqlDriver>(file.parent_path(), db::QorSdkDatabase::Schema(),
                                                file.filename().string());
  auto adapter = std::make_shared<const db::UserLocal::Adapter>(
      std::make_shared<local::UserRoleAdapter>(), std::make_shared<local::DashboardAdapter>());
  return db::QorSdkDatabase::invoke(std::move(driver), std::move(adapter));
}

}  // namespace

std::shared_ptr<db::QorSdkDatabase> sharedDatabase(const std::filesystem::path& file) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::weak_ptr<db::QorSdkDatabase>> databases;
  const auto key = fileKey(file);
  std::lock_guard lock(mutex);
  std::erase_if(databases, [](const auto& entry) { return entry.second.expired(); });
  auto& entry = databases[key];
  auto database = entry.lock();
  if (!database) {
    database = openDatabase(key);
    entry = database;
  }
  return database;
}

}  // namespace qor
