// The service's error answers through the HTTP client, the remote data source, the repository
// and the sign-in step's failure mapper: the error document is read as the service sent it, and
// only the message that leaves the SDK has the request's secrets masked.

#include <memory>
#include <string>

#include "data/repositories/repository_fixture.h"
#include "qor/api/exceptions/auth_exception.h"
#include "qor/data/repositories/auth_repository_impl.h"
#include "qor/data/repositories/sso_repository_impl.h"
#include "qor/domain/mapper/failure_mapper_impl.h"
#include "qor/domain/mapper/sso_exception_mapper.h"
#include "qor/domain/mapper/sso_registration_exception_mapper.h"
#include "qor/domain/mapper/user_id_exception_mapper.h"
#include "qor/tools/exceptions/failure_text.h"

namespace qor::testing {
namespace {

class ErrorAnswersTest : public RepositoryTest {
 protected:
  // Runs `work`, answers its one request with a 400 carrying `document`, and expects the failure
  // that `mapper` makes of it to equal `expected`.
  template <class T>
  void expectMapped(asio::awaitable<T> work, std::string document, const FailureMapper& mapper,
                    const std::exception_ptr& expected) {
    auto probe = start(std::move(work));
    answer(400, std::move(document));
    ASSERT_TRUE(probe->done);
    ASSERT_TRUE(probe->failure) << "accepted";
    const auto mapped = mapper.map(probe->failure);
    EXPECT_TRUE(failureEquals(mapped, expected))
        << failureText(mapped) << " instead of " << failureText(expected);
  }

  std::shared_ptr<const FailureMapper> general_ = std::make_shared<FailureMapperImpl>();
  SSORepositoryImpl sso_{authRemote_};
  AuthRepositoryImpl auth_{authRemote_, authSettings_,
                           std::make_shared<UserTokenLocalMapper>(authSettings_)};
};

TEST_F(ErrorAnswersTest, AHostValueInTheServicesMessageChangesNoFailure) {
  expectMapped(
      sso_.registration("Access", "device-1", "Phone"),
      R"({"ErrorCode":"503","ErrorCodes":["503"],"ErrorMessage":"Access Code not found or expired"})",
      SsoRegistrationExceptionMapper(general_),
      AuthException::SsoException::SsoAccessCodeNotFoundOrExpiredException::instance());
  expectMapped(auth_.authWithJwtToken("jo", "universal", "Basic c2VjcmV0"),
               R"({"ErrorCode":"40303","ErrorCodes":["40303"],)"
               R"("ErrorMessage":"login of a universal_user is not supported"})",
               UserIdExceptionMapper(general_),
               AuthException::UserIdException::NotSupportLoginException::instance());
}

TEST_F(ErrorAnswersTest, AMessageThatQuotesTheRequestShowsNoneOfItsSecrets) {
  expectMapped(sso_.auth("acme-S3CR3T"),
               R"({"ErrorCode":"503","ErrorMessage":"No provider for key=acme-S3CR3T"})",
               SsoExceptionMapper(general_),
               std::make_exception_ptr(
                   AuthException::AuthNotSuccessfulException(503, "No provider for key=***")));
  expectMapped(auth_.authWithJwtToken("jo", "pass-S3CR3T", "Basic client-S3CR3T"),
               R"({"ErrorCode":"503","ErrorMessage":)"
               R"("Rejected {\"username\":\"jo\",\"password\":\"pass-S3CR3T\"} as client-S3CR3T"})",
               UserIdExceptionMapper(general_),
               std::make_exception_ptr(AuthException::AuthNotSuccessfulException(
                   503, R"(Rejected {"username":"jo","password":"***"} as ***)")));
  expectMapped(sso_.registration("invite-S3CR3T", "device-S3CR3T", "Phone"),
               R"({"ErrorCode":"400","ErrorMessage":"invite-S3CR3T for device-S3CR3T"})",
               SsoRegistrationExceptionMapper(general_),
               std::make_exception_ptr(
                   SdkException::NetworkException::ResponseException(400, 400, "*** for ***")));
}

}  // namespace
}  // namespace qor::testing
