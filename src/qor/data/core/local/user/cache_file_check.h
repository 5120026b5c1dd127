#pragma once

#include <boost/asio.hpp>
#include <memory>

#include "qor/data/datasources/local/user/user_local_data_source.h"
#include "qor/data/datasources/settings/auth_settings.h"
#include "qor/db/qor_sdk_database.h"

namespace qor {

// Treats a cache database file that changed under the SDK as a lost cache. The composition root
// runs it at each hold of the account lock, before the account operation starts.
//
// When the file at the database's path is no longer the one its connection opened (removed,
// replaced by another file, truncated), the profile the connection read is gone, and the rows of
// the file now at the path are another account's or none. run() then, in this order:
// 1. marks the account (AuthSettings::setAccountIncomplete): reads and access checks refuse until
//    a refreshUserProfile or a logout mends it, and a sign-in or migration ends the mark with
//    the account it loads. First, so a process killed at a later step comes back refused;
// 2. closes the connection (QorSdkDatabase::checkFile). Until here reads go on answering from
//    the file the connection opened, which holds this user's rows;
// 3. empties the six tables of the file at the path (UserLocalDataSource::clearAllTables), so
//    none of its rows is ever answered or read by the reload that mends the account.
// An unchanged file costs one stat and nothing else.
//
// Failures: a step that fails (the settings or the database cannot be written, a write kept busy
// by another connection past its wait, a cancellation) fails run() with its failure. The loss is
// remembered: the next run() takes the steps up again from the first, whatever the file looks
// like by then.
//
// Threads: the main queue. Runs do not overlap (the account lock serialises them). Keeps shared
// ownership of what it is given.
class CacheFileCheck {
 public:
  CacheFileCheck(std::shared_ptr<db::QorSdkDatabase> database,
                 std::shared_ptr<AuthSettings> authSettings,
                 std::shared_ptr<UserLocalDataSource> userLocalDataSource);
  CacheFileCheck(const CacheFileCheck&) = delete;
  CacheFileCheck& operator=(const CacheFileCheck&) = delete;

  boost::asio::awaitable<void> run();

 private:
  std::shared_ptr<db::QorSdkDatabase> database_;
  std::shared_ptr<AuthSettings> authSettings_;
  std::shared_ptr<UserLocalDataSource> local_;
  // A change was found and its steps have not all succeeded yet.
  bool lost_ = false;
};

}  // namespace qor
