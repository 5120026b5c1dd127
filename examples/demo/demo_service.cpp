/*
 * Keeps at most one running fake service in a static holder and exposes it through C functions.
 * Starting builds and fills a new instance aside, then puts it in the holder; the string getters,
 * token expiry and refresh count all go through that holder. With nothing running, the URLs and
 * client token read as empty strings, the count is 0 and expiry does nothing.
 */
#include "demo_service.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "qor/fake/fake_service.h"

namespace {

constexpr int kUserId = 11;
constexpr const char* kUserName = "ann";
constexpr const char* kPassword = "demo-password";
constexpr int kNorthId = 7;
constexpr int kSouthId = 8;

// Keeps the service's strings as members, so the C getters can hand out pointers that live as long
// as this object.
struct Demo {
  qor::fake::FakeService service;
  std::string url, unauthorized, authorization, authorized, jwt, clientToken;
};

std::unique_ptr<Demo>& demo() {
  static std::unique_ptr<Demo> running;
  return running;
}

// The ids must agree across the three users: subsidiary 7 names child user 12, whose subscriberId
// is 7 again, and 8 pairs with 13 likewise. The children differ in permissions, features and setup
// id, so a switch of subsidiary shows in the profile.
void addUsers(qor::fake::FakeService& service) {
  service.addUser(
      {.id = kUserId,
       .userName = kUserName,
       .password = kPassword,
       .fullName = "Ann Universal",
       .isUniversalUser = true,
       .subsidiaries = {
           {.id = kNorthId, .shortName = "North", .description = "North region", .childUserId = 12},
           {.id = kSouthId,
            .shortName = "South",
            .description = "South region",
            .childUserId = 13}}});
  service.addUser({.id = 12,
                   .userName = "ann.north",
                   .fullName = "Ann North",
                   .subscriberId = kNorthId,
                   .defaultHvUserSetupId = 5,
                   .permissions = {{"SiteAudit", true}},
                   .features = std::vector<std::string>{},
                   .assetFirstWorkOrderCreation = false});
  service.addUser({.id = 13,
                   .userName = "ann.south",
                   .fullName = "Ann South",
                   .subscriberId = kSouthId,
                   .defaultHvUserSetupId = 6,
                   .permissions = {{"SiteAudit", false}},
                   .features = std::vector<std::string>{"Proposals"},
                   .assetFirstWorkOrderCreation = true});
}

// The pointer leads into the running Demo, so a second successful start ends its life just as a
// stop does.
const char* text(const std::string Demo::*member) {
  return demo() ? ((*demo()).*member).c_str() : "";
}

}  // namespace

extern "C" {

int demo_service_start(void) {
  try {
    auto started = std::make_unique<Demo>();
    addUsers(started->service);
    started->service.start();
    started->url = started->service.baseUrl();
    started->unauthorized = started->service.unauthorizedBaseUrl();
    started->authorization = started->service.authorizationBaseUrl();
    started->authorized = started->service.authorizedBaseUrl();
    started->jwt = started->service.jwtBaseUrl();
    started->clientToken = started->service.clientAuthorizationToken();
    // Comes last, so a throw in any step above leaves an earlier instance in place and running.
    demo() = std::move(started);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "demo: the fake service did not start: %s\n", e.what());
    return -1;
  }
}

void demo_service_stop(void) { demo().reset(); }

const char* demo_service_url(void) { return text(&Demo::url); }
const char* demo_service_unauthorized_url(void) { return text(&Demo::unauthorized); }
const char* demo_service_authorization_url(void) { return text(&Demo::authorization); }
const char* demo_service_authorized_url(void) { return text(&Demo::authorized); }
const char* demo_service_jwt_url(void) { return text(&Demo::jwt); }
const char* demo_service_client_token(void) { return text(&Demo::clientToken); }

// The sign-in values are constants, readable before the start and after the stop.
const char* demo_service_user_name(void) { return kUserName; }
const char* demo_service_password(void) { return kPassword; }
int demo_service_second_subsidiary_id(void) { return kSouthId; }

void demo_service_expire_tokens(void) {
  if (demo()) demo()->service.expireAccessTokens();
}

int demo_service_refresh_count(void) {
  if (!demo()) return 0;
  // Sums both refresh routes: 2 JWT and 1 OAuth requests give 3.
  return demo()->service.requestCount(qor::fake::Endpoint::kJwtRefresh) +
         demo()->service.requestCount(qor::fake::Endpoint::kOauthRefresh);
}

}  // extern "C"
