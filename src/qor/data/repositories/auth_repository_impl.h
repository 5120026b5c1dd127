#pragma once

#include <memory>

#include "qor/data/datasources/remote/auth_remote_data_source.h"
#include "qor/data/datasources/settings/auth_settings.h"
#include "qor/data/mapper/user_token_local_mapper.h"
#include "qor/domain/repositories/auth_repository.h"

namespace qor {

// AuthRepository over the authentication requests and the token store. Keeps no state: each
// sign-in maps the answer with UserTokenLocalMapper and stores the whole record, clearing the
// signed-in flag first (the account load sets it). One instance for the process; holds its three
// arguments for its life. Threads and failures: see AuthRepository.
class AuthRepositoryImpl final : public AuthRepository {
 public:
  AuthRepositoryImpl(std::shared_ptr<AuthRemoteDataSource> authRemoteDataSource,
                     std::shared_ptr<AuthSettings> authSettings,
                     std::shared_ptr<const UserTokenLocalMapper> userTokenLocalMapper);

  asio::awaitable<void> replaceTokenForUniversalUser() override;
  bool isAuthorized() override;
  asio::awaitable<void> clear() override;
  void setIsAuthorized(bool isAuthorized) override;
  bool isAccountIncomplete() override;
  void setAccountIncomplete(bool isIncomplete) override;
  void setAuthorizedAndComplete() override;
  std::string currentSubscriberId() override;
  std::unique_ptr<SavedTokens> saveTokens() override;
  void restoreTokens(const SavedTokens& saved) override;
  asio::awaitable<void> authWithAccessToken(FormFields params, std::string userAgent,
                                            std::string baseAuthorization) override;
  asio::awaitable<void> authWithChildSubscriberJwtToken(std::string subscriberId,
                                                        std::string userAgent) override;
  asio::awaitable<void> authWithJwtToken(std::string userId, std::string password,
                                         std::string baseAuthorization) override;

 private:
  // Stores a sign-in's tokens with the signed-in flag dropped first.
  void storeSignInTokens(const AccessTokenLocal& tokens);

  std::shared_ptr<AuthRemoteDataSource> remote_;
  std::shared_ptr<AuthSettings> authSettings_;
  std::shared_ptr<const UserTokenLocalMapper> mapper_;
};

}  // namespace qor
