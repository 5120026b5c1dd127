#pragma once

#include <string>
#include <vector>

#include "qor/fake/fake_service.h"

namespace qor::testing {

// A universal user "ann" of two subsidiaries, each signing in as its own child user: North
// (current after the sign-in: site audits, proposals, setup 5 whose custom questions are
// optional and whose work orders start from an asset) and South (setup 6, none of these).
struct UniversalUserScenario {
  static constexpr int kUserId = 11;
  static constexpr int kNorthId = 7;
  static constexpr int kSouthId = 8;
  static constexpr int kNorthUserId = 12;
  static constexpr int kSouthUserId = 13;
  static constexpr const char* kPassword = "s3cret";

  static void addTo(fake::FakeService& service) {
    service.addUser({.id = kUserId,
                     .userName = "ann",
                     .password = kPassword,
                     .fullName = "Ann Universal",
                     .isUniversalUser = true,
                     .subsidiaries = {{.id = kNorthId,
                                       .shortName = "North",
                                       .description = "North region",
                                       .childUserId = kNorthUserId},
                                      {.id = kSouthId,
                                       .shortName = "South",
                                       .description = "South region",
                                       .childUserId = kSouthUserId}}});
    service.addUser({.id = kNorthUserId,
                     .userName = "ann.north",
                     .fullName = "Ann North",
                     .subscriberId = kNorthId,
                     .defaultHvUserSetupId = 5,
                     .permissions = {{"SiteAudit", true}},
                     .features = std::vector<std::string>{"Proposals"},
                     .answeringCustomQuestionOptional = true,
                     .assetFirstWorkOrderCreation = true});
    service.addUser({.id = kSouthUserId,
                     .userName = "ann.south",
                     .fullName = "Ann South",
                     .subscriberId = kSouthId,
                     .defaultHvUserSetupId = 6,
                     .permissions = {{"SiteAudit", false}},
                     .features = std::vector<std::string>{},
                     .answeringCustomQuestionOptional = false,
                     .assetFirstWorkOrderCreation = false});
  }
};

}  // namespace qor::testing
