// The SSO, device and tools repositories, each a thin layer over one data source.

#include <stdexcept>

#include "data/repositories/repository_fixture.h"
#include "qor/data/repositories/device_repository_impl.h"
#include "qor/data/repositories/sso_repository_impl.h"
#include "qor/data/repositories/tools_repository_impl.h"

namespace qor::testing {
namespace {

using ThinRepositoriesTest = RepositoryTest;

TEST_F(ThinRepositoriesTest, SsoLookupAnswersTheSignInUrlAndRegistrationSendsTheInvitationKey) {
  SSORepositoryImpl repository(authRemote_);
  // The lookup is left waiting at its request, so the URL can be checked before the answer lets it
  // finish.
  auto url = start(repository.auth("acme"));
  EXPECT_EQ(engine_->last().url, "https://u.test/saml/idpConfig?key=acme");
  answer(200, R"({"SSO":"https://idp.test/login"})");
  EXPECT_EQ(url->value, "https://idp.test/login");

  auto registered = start(repository.registration("acme", "device-1", "Test Phone"));
  EXPECT_EQ(
      engine_->last().body,
      R"({"InvitationKey":"acme","ClientIdentifier":"device-1","ClientDescription":"Test Phone"})");
  // Registration has no value to return, and a 204 with an empty body counts as success.
  answer(204, "");
  registered->rethrow();
  EXPECT_TRUE(registered->done);
}

TEST_F(ThinRepositoriesTest, DeviceIdIsEmptyUntilSavedThenReplaced) {
  DeviceRepositoryImpl repository(deviceLocal_);
  // run() throws if the work has to wait, so these calls also show that the device id is served
  // without a request.
  EXPECT_EQ(run(repository.getUniqueId()), "");
  run(repository.saveUniqueId("id-1"));
  run(repository.saveUniqueId("id-2"));
  EXPECT_EQ(run(repository.getUniqueId()), "id-2");
}

TEST_F(ThinRepositoriesTest, UpdateUrlsStoresEachUnderItsOwnKeyAndReplacesAllFour) {
  ToolsRepositoryImpl repository(urlSettings_);
  // Four different values make a mix-up of two keys visible. The order is unauthorized,
  // authorization, authorized, jwt.
  run(repository.updateUrls(
      {"https://1.test", "https://2.test", "https://3.test", "https://4.test"}));
  EXPECT_EQ(urlSettings_->hvUnAuthorizedUrl(), "https://1.test");
  EXPECT_EQ(urlSettings_->hvAuthorizationUrl(), "https://2.test");
  EXPECT_EQ(urlSettings_->hvAuthorizedUrl(), "https://3.test");
  EXPECT_EQ(urlSettings_->jwtAuthorizationUrl(), "https://4.test");

  // Plain letters are stored as given, so the repository does not check that a value has the form
  // of a URL.
  run(repository.updateUrls({"a", "b", "c", "d"}));
  EXPECT_EQ((std::vector<std::string>{
                urlSettings_->hvUnAuthorizedUrl(), urlSettings_->hvAuthorizationUrl(),
                urlSettings_->hvAuthorizedUrl(), urlSettings_->jwtAuthorizationUrl()}),
            (std::vector<std::string>{"a", "b", "c", "d"}));
}

// Records the writes in order; the write numbered `failAt` throws instead.
class RecordingUrlSettings : public FakeUrlSettings {
 public:
  std::vector<std::string> writes;
  // Counted from zero. The default is a number of writes no test reaches, so nothing fails unless
  // a test sets it.
  size_t failAt = SIZE_MAX;

  void setJwtAuthorizationUrl(const std::string& url) override { write("jwt", url); }
  void setHvAuthorizedUrl(const std::string& url) override { write("authorized", url); }
  void setHvAuthorizationUrl(const std::string& url) override { write("authorization", url); }
  void setHvUnAuthorizedUrl(const std::string& url) override { write("unauthorized", url); }

 private:
  void write(const std::string& key, const std::string& url) {
    // The check runs before the push, so a refused write is not recorded. The size then stays at
    // failAt, and further writes would throw too.
    if (writes.size() == failAt) throw std::runtime_error("settings not writable");
    writes.push_back(key + "=" + url);
  }
};

TEST_F(ThinRepositoriesTest, UpdateUrlsWritesInOrderAndKeepsWhatWasWrittenBeforeAFailure) {
  auto settings = std::make_shared<RecordingUrlSettings>();
  ToolsRepositoryImpl repository(settings);
  run(repository.updateUrls({"1", "2", "3", "4"}));
  EXPECT_EQ(settings->writes, (std::vector<std::string>{"unauthorized=1", "authorization=2",
                                                        "authorized=3", "jwt=4"}));

  // The record must be emptied because failAt is compared with its size. With the four earlier
  // entries kept, the size would start at 4 and never equal 2.
  settings->writes.clear();
  settings->failAt = 2;
  EXPECT_THROW(run(repository.updateUrls({"5", "6", "7", "8"})), std::runtime_error);
  // The third write, authorized=7, throws. The failure reaches the caller, the first two writes
  // are not rolled back, and neither 7 nor 8 is recorded, so a failed update leaves a mix of new
  // and old URLs.
  EXPECT_EQ(settings->writes, (std::vector<std::string>{"unauthorized=5", "authorization=6"}));
}

}  // namespace
}  // namespace qor::testing
