#pragma once

#include <memory>

#include "qor/data/datasources/remote/auth_remote_data_source.h"
#include "qor/data/datasources/settings/auth_settings.h"
#include "qor/data/mapper/user_token_local_mapper.h"
#include "qor/domain/repositories/auth_repository.h"

namespace qor {

// AuthRepository over the authentication requests and the token store. Keeps no state: each
// sign-in maps the answer with UserTokenLocalMapper and stores the whole record; no sign-in sets
// the signed-in flag. One instance for the process; holds its three arguments for its life.
// Threads and failures: see AuthRepository.
class AuthRepositoryImpl final : public AuthRepository {
 public:
  AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> authRemoteDataSource,
                     std::shared_ptr<AuthSettings> authSettings,
                     std::shared_ptr<const UserTokenLocalMapper> userTokenLocalMapper);

  asio::awaitable<void> replaceTokenForUniversalUser() override;
  bool isAuthorized() override;
  asio::awaitable<void> clear() override;
  void setIsAuthorized(bool isAuthorized) override;
  asio::awaitable<void> authWithAccessToken(FormFields params, std::string userAgent,
                                            std::string baseAuthorization) override;
  asio::awaitable<void> authWithChildSubscriberJwtToken(std::string subscriberId,
                                                        std::string userAgent) override;
  asio::awaitable<void> authWithJwtToken(std::string userId, std::string password,
                                         std::string baseAuthorization) override;

 private:
  std::shared_ptr<AuthRemoteDataSource> remote_;
  std::shared_ptr<AuthSettings> authSettings_;
  std::shared_ptr<const UserTokenLocalMapper> mapper_;
};

}  // namespace qor
