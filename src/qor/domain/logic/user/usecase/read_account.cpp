/*
 * Turns a missing account into an exception, so callers receive a plain Account and need no
 * emptiness test.
 */
#include "qor/domain/logic/user/usecase/read_account.h"

#include "qor/api/exceptions/sdk_exception.h"

namespace qor {

asio::awaitable<Account> readAccount(UserRepository& userRepository) {
  auto account = co_await userRepository.findAccount();
  if (!account) SdkException::CacheException::NoDataException::raise();
  co_return *account;
}

}  // namespace qor
