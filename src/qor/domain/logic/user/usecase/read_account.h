#pragma once

#include <boost/asio.hpp>

#include "qor/domain/logic/user/model/account.h"
#include "qor/domain/repositories/user_repository.h"

namespace qor {

// The cached account, read once. Fails with SdkException::CacheException::NoDataException when
// none is cached (another process's logout may have removed it), instead of waiting for one.
// Threads: the main queue; `userRepository` must outlive the call.
asio::awaitable<Account> readAccount(UserRepository& userRepository);

}  // namespace qor
