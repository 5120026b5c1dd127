/*
 * Covers requests made on behalf of a signed-in user: which Authorization headers are accepted,
 * what the user data endpoints return, and how a universal user gets a token for a subsidiary. The
 * tests sign in through the fixture, take the access token from the answer and send it as a bearer
 * header. Expected bodies follow from the users set up in the fixture, so changing those users
 * changes the values here. The subsidiary test also uses the child token it received, to show
 * which user it stands for.
 */
#include <gtest/gtest.h>

#include "fake_service_fixture.h"

namespace qor::fake::testing {
namespace {

using Json = nlohmann::json;

TEST_F(FakeServiceTest, SignedInEndpointsRequireOneLiveBearerToken) {
  auto token = signIn("alice", "alice-password")["access_token"].get<std::string>();
  const std::string profile = service_.authorizedBaseUrl() + "/users/current/profile";
  struct Case {
    const char* name;
    httplib::Headers headers;
    int status;
  };
  // The rows without a 200 reuse the live token where they can, so the header's form is what gets
  // them refused. Two Authorization values give 401 even though both are valid and equal.
  const Case cases[] = {
      {"bearer", bearer(token), 200},
      {"no header", {}, 401},
      {"unknown token", bearer("not-issued"), 401},
      {"other scheme", {{"Authorization", "Basic " + token}}, 401},
      {"lower-case scheme", {{"Authorization", "bearer " + token}}, 401},
      {"two values",
       {{"Authorization", "Bearer " + token}, {"Authorization", "Bearer " + token}},
       401},
  };
  for (const auto& c : cases) {
    auto result = get(profile, c.headers);
    ASSERT_TRUE(result) << c.name;
    EXPECT_EQ(result->status, c.status) << c.name;
  }
}

TEST_F(FakeServiceTest, UserDataAnswersCarryTheWireKeys) {
  auto headers = bearer(signIn("alice", "alice-password")["access_token"].get<std::string>());
  const std::string base = service_.authorizedBaseUrl();
  // Fetches a path with Alice's token and returns the parsed body, after checking the parts common
  // to these answers: status 200 and the JSON content type.
  auto body = [&](const std::string& path) {
    auto result = get(base + path, headers);
    EXPECT_TRUE(result) << path;
    EXPECT_EQ(result->status, 200) << path << ": " << result->body;
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json") << path;
    return Json::parse(result->body);
  };

  EXPECT_EQ(body("/users/current/profile"), (Json{{"UserProfile",
                                                   {{"UserId", 1},
                                                    {"UserName", "alice"},
                                                    {"FullName", "Alice A"},
                                                    {"DefaultHvUserSetupId", 12}}}}));
  // A permission without a value is sent as null and keeps its key, so a client can tell it from
  // one that is absent.
  EXPECT_EQ(body("/applicationaccess"), (Json{{"MaskMoney", nullptr}, {"ViewWorkOrder", true}}));
  EXPECT_EQ(body("/users/features"), (Json{{"Features", {"Proposals", "HV_Inventory"}}}));
  // The 12 in the path is Alice's defaultHvUserSetupId.
  EXPECT_EQ(body("/dashboardsettings/feedbacksetup/12"),
            (Json{{"AnsweringCustomQuestionOptional", true}}));
  EXPECT_EQ(body("/dashboardsettings/requestsetup/12"),
            (Json{{"SetupId", 12}, {"AssetFirstWorkOrderCreation", false}}));
  // Alice has no dashboard setup, so the answer is an empty object and not a 404. The setup id is
  // the last segment here.
  EXPECT_EQ(body("/dashboardsettings/setupgeneral/5/12"), Json::object());
  // A user without subsidiaries gets an empty list, not an error.
  EXPECT_EQ(body("/subscribers/current/subsidiaries"), Json::array());

  // A setup id other than the user's own is not found.
  for (const char* path :
       {"/dashboardsettings/feedbacksetup/13", "/dashboardsettings/requestsetup/x",
        "/dashboardsettings/setupgeneral/12"}) {
    // The three paths fail differently: 13 is not Alice's id, "x" is not a number, and the last
    // lacks the segment before the setup id.
    auto result = get(base + path, headers);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 404) << path;
  }
}

TEST_F(FakeServiceTest, ChildSubscriberTokenNeedsTheUniversalParentAuthorization) {
  auto parent = signIn("bob", "bob-password")["access_token"].get<std::string>();
  const std::string url = service_.authorizationBaseUrl() + "/jwt/token";
  auto request = [&](const Json& body, httplib::Headers headers) {
    return post(url, body.dump(), "application/json", headers);
  };

  // The two missing values are treated differently below: subsidiary 71 keeps "ShortName" as null,
  // while 70 has no "Description" key.
  auto subsidiaries =
      get(service_.authorizedBaseUrl() + "/subscribers/current/subsidiaries", bearer(parent));
  EXPECT_EQ(Json::parse(subsidiaries->body),
            (Json{{{"Id", 70}, {"ShortName", "North"}},
                  {{"Id", 71}, {"ShortName", nullptr}, {"Description", "x"}}}));

  // Same URL as user id sign-in, but the body holds a subsidiary id and the header carries the
  // parent's bearer token instead of client authorization.
  auto child = request({{"subsidiary_id", "70"}}, bearer(parent));
  ASSERT_EQ(child->status, 200) << child->body;
  auto childToken = Json::parse(child->body)["access_token"].get<std::string>();
  auto profile = get(service_.authorizedBaseUrl() + "/users/current/profile", bearer(childToken));
  // The child token acts as Carol, the user behind subsidiary 70, and not as Bob, who asked for
  // it.
  EXPECT_EQ(Json::parse(profile->body)["UserProfile"]["UserName"], "carol");
  // Here 70 is Carol's subscriber id and 34 her setup id; the 8 in the answer is her
  // dashboardSetupId.
  auto dashboard = get(service_.authorizedBaseUrl() + "/dashboardsettings/setupgeneral/70/34",
                       bearer(childToken));
  EXPECT_EQ(Json::parse(dashboard->body), (Json{{"SetupId", 8}}));

  EXPECT_EQ(request({{"subsidiary_id", 70}}, bearer(parent))->status, 400);  // number, not text
  // 72 is not among Bob's subsidiaries. 71 on the next line is, but points to user 99, whom the
  // fixture never adds.
  EXPECT_EQ(request({{"subsidiary_id", "72"}}, bearer(parent))->status, 404);
  EXPECT_EQ(request({{"subsidiary_id", "71"}}, bearer(parent))->status, 404);  // no such user
  EXPECT_EQ(request({{"subsidiary_id", "70"}}, basic())->status, 401);
  // Carol holds a live token but is not a universal user, so this is 400 and not 401. Alice is
  // refused below for the same reason.
  EXPECT_EQ(request({{"subsidiary_id", "70"}}, bearer(childToken))->status, 400);
  auto plain = signIn("alice", "alice-password")["access_token"].get<std::string>();
  EXPECT_EQ(request({{"subsidiary_id", "70"}}, bearer(plain))->status, 400);

  // Seven requests carried a subsidiary id: the successful one, five refusals up to the child
  // token, and Alice's. Refused ones count too. The two sign-ins, Bob's and Alice's, are counted
  // apart although the URL is the same.
  EXPECT_EQ(service_.requestCount(Endpoint::kChildSubscriberToken), 7);
  EXPECT_EQ(service_.requestCount(Endpoint::kJwtToken), 2);
}

}  // namespace
}  // namespace qor::fake::testing
