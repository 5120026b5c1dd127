// A started fake service with a small scenario, and plain HTTP helpers to talk to it.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "qor/fake/fake_service.h"

namespace qor::fake::testing {

inline constexpr int kAlice = 1;  // plain user, signs in with user id and password
inline constexpr int kBob = 2;    // universal user with one subsidiary
inline constexpr int kCarol = 3;  // the user behind Bob's subsidiary 70
inline constexpr int kSubsidiary = 70;

class FakeServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service_.setClientAuthorizationToken("client-token");

    FakeUser alice;
    alice.id = kAlice;
    alice.userName = "alice";
    alice.password = "alice-password";
    alice.fullName = "Alice A";
    alice.defaultHvUserSetupId = 12;
    alice.features = std::vector<std::string>{"Proposals", "HV_Inventory"};
    alice.permissions = {{"ViewWorkOrder", true}, {"MaskMoney", std::nullopt}};
    alice.answeringCustomQuestionOptional = true;
    alice.assetFirstWorkOrderCreation = false;
    service_.addUser(alice);

    FakeUser bob;
    bob.id = kBob;
    bob.userName = "bob";
    bob.password = "bob-password";
    bob.isUniversalUser = true;
    bob.subsidiaries = {{kSubsidiary, "North", std::nullopt, kCarol}, {71, std::nullopt, "x", 99}};
    service_.addUser(bob);

    FakeUser carol;
    carol.id = kCarol;
    carol.userName = "carol";
    carol.subscriberId = kSubsidiary;
    carol.defaultHvUserSetupId = 34;
    carol.dashboardSetupId = 8;
    service_.addUser(carol);

    service_.addClientIdentity("device-1", kAlice);
    service_.addAuthorizationCode("code-1", kAlice);
    service_.start();
  }

  httplib::Result get(const std::string& url, httplib::Headers headers = {}) {
    return client().Get(path(url).c_str(), headers);
  }

  httplib::Result post(const std::string& url, const std::string& body,
                       const std::string& contentType, httplib::Headers headers = {}) {
    return client().Post(path(url).c_str(), headers, body, contentType.c_str());
  }

  static httplib::Headers bearer(const std::string& token) {
    return {{"Authorization", "Bearer " + token}};
  }

  httplib::Headers basic() const {
    return {{"Authorization", "Basic " + service_.clientAuthorizationToken()}};
  }

  // Signs in with user id and password and returns the token answer.
  nlohmann::json signIn(const std::string& user, const std::string& password) {
    auto result = post(service_.authorizationBaseUrl() + "/jwt/token",
                       nlohmann::json{{"username", user}, {"password", password}}.dump(),
                       "application/json", basic());
    EXPECT_TRUE(result);
    EXPECT_EQ(result->status, 200) << result->body;
    return nlohmann::json::parse(result->body);
  }

  FakeService service_;

 private:
  httplib::Client client() {
    httplib::Client client("127.0.0.1", service_.port());
    client.set_read_timeout(20, 0);
    client.set_url_encode(false);  // send paths and queries exactly as written
    return client;
  }

  // The path and query of a full URL on the fake's host.
  std::string path(const std::string& url) const { return url.substr(service_.baseUrl().size()); }
};

}  // namespace qor::fake::testing
