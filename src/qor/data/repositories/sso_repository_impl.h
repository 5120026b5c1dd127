#pragma once

#include <memory>

#include "qor/data/datasources/remote/auth_remote_data_source.h"
#include "qor/domain/repositories/sso_repository.h"

namespace qor {

// SSORepository over the authentication requests; adds nothing to them. A new instance per
// authentication API object. Threads and failures: see SSORepository.
class SSORepositoryImpl final : public SSORepository {
 public:
  explicit SSORepositoryImpl(std::shared_ptr<AuthRemoteDataSource> authRemoteDataSource);

  asio::awaitable<std::string> auth(std::string ssoId) override;
  asio::awaitable<void> registration(std::string ssoId, std::string clientIdentifier,
                                     std::string clientDescription) override;

 private:
  std::shared_ptr<AuthRemoteDataSource> remote_;
};

}  // namespace qor
