#include "qor/data/core/local/user/cache_file_check.h"

#include <utility>

namespace qor {

CacheFileCheck::CacheFileCheck(std::shared_ptr<db::QorSdkDatabase> database,
                               std::shared_ptr<AuthSettings> authSettings,
                               std::shared_ptr<UserLocalDataSource> userLocalDataSource)
    : database_(std::move(database)),
      authSettings_(std::move(authSettings)),
      local_(std::move(userLocalDataSource)) {}

boost::asio::awaitable<void> CacheFileCheck::run() {
  if (!lost_ && !database_->fileChanged()) co_return;
  // Once the connection is closed the file it opened cannot be read again: the steps that
  // follow are owed until they succeed, even when the file at the path then looks unchanged.
  lost_ = true;
  authSettings_->setAccountIncomplete(true);
  database_->checkFile();
  co_await local_->clearAllTables();
  lost_ = false;
}

}  // namespace qor
