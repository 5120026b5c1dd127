/*
 * Reads the nested user profile body and compares it with records built in code. The helpers work
 * in pairs: body() writes the smallest valid profile plus extra keys and profile() builds the
 * matching record, while limitBody() and withLimit() do the same for a proposal limit. A test
 * therefore states only what differs from that base. The tables cover optional fields, rounding of
 * the amount to single precision and failures with their paths; the last tests pin the text form
 * and a round trip through JSON.
 */
#include "qor/data/core/remote/models/response/user/user_profile_main_remote.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "decode_cases.h"

namespace qor {
namespace {

using testing::DecodeCase;
using testing::expectDecodeCases;
using testing::missing;
using Main = UserProfileMainRemote;
using Limit = UserProfileMainRemote::UserLimitRemote;
using Options = UserProfileMainRemote::UserLimitOptionsRemote;

// The body {"UserProfile":{"UserId":1,"UserName":"u", <extra>}} and the profile it reads as.
std::string body(std::string_view extra) {
  std::string text = R"({"UserProfile":{"UserId":1,"UserName":"u")";
  // The comma is added only when something follows, so body("") stays valid JSON.
  if (!extra.empty()) text += ",";
  text += extra;
  return text + "}}";
}

// These values must stay equal to the ones body() writes, or the rows that use both fail together.
Main profile(const std::function<void(Main::UserProfileRemote&)>& change = {}) {
  Main m;
  m.profile.userId = 1;
  m.profile.name = "u";
  // An empty std::function tests as false, and calling it would throw std::bad_function_call, so
  // the default argument leaves the base profile as it is.
  if (change) change(m.profile);
  return m;
}

Main withLimit(float amount) {
  // The currency id 978 has to match the one in limitBody().
  return profile([&](auto& p) { p.userLimitOptions = Options{Limit{amount, 978}}; });
}

std::string limitBody(std::string_view amount) {
  // The amount goes in without quotes, which lets a case pass a bare NaN, null or a text that
  // brings its own quotes.
  return body(R"("Limits":{"ProposalLimit":{"Amount":)" + std::string(amount) +
              R"(,"CurrencyId":978}})");
}

// For optional fields null equals an absent key, but an empty array or object gives a present,
// empty value. A limits object whose ProposalLimit is null still counts as present. UserName is
// the exception: it must be there, yet null reads as the empty text, while the quoted "null" stays
// a four-letter name.
TEST(UserProfileMainRemote, ReadsFields) {
  expectDecodeCases<Main>({
      {body(""), profile()},
      {R"({"UserProfile":{"UserName":"u","UserId":1,"Extra":{"a":[1,2]}},"More":0})", profile()},
      {body(R"("Roles":[])"), profile([](auto& p) { p.roles = std::vector<int32_t>{}; })},
      {body(R"("Roles":null)"), profile()},
      {body(R"("Roles":[1,-2,2147483647])"), profile([](auto& p) {
         p.roles = std::vector<int32_t>{1, -2, 2147483647};
       })},
      {body(R"("Limits":{})"), profile([](auto& p) { p.userLimitOptions = Options{}; })},
      {body(R"("Limits":null)"), profile()},
      {body(R"("Limits":{"ProposalLimit":null})"),
       profile([](auto& p) { p.userLimitOptions = Options{}; })},
      {body(R"("Dashboards":[{"SetupId":5,"Name":"Main"},{"SetupId":6}])"), profile([](auto& p) {
         p.dashboards = std::vector<DashboardRemote>{{5, "Main"}, {6, std::nullopt}};
       })},
      {body(R"("IsRedirectToDashboard":false,"IsUniversalUser":false,)"
            R"("AccountPayableManager":false,"IsMLPUser":false,"EulaSigned":false)"),
       profile([](auto& p) {
         // The chain stores an explicit false in all five flags, which differs from leaving them
         // unset.
         p.isDashboard = p.isUniversalUser = p.isAccountPayableManager = p.isMlpUser =
             p.eulaSigned = false;
       })},
      {body(R"("IsUniversalUser":null,"FullName":null,"Email":"e@x","SubscriberId":9,)"
            R"("DefaultHvUserSetupId":null)"),
       profile([](auto& p) {
         // Only the fields with real values are set; the three nulls in the body must leave their
         // fields unset.
         p.email = "e@x";
         p.subscriberId = 9;
       })},
      {R"({"UserProfile":{"UserId":2147483647,"UserName":null}})", profile([](auto& p) {
         p.userId = 2147483647;
         p.name = "";
       })},
      {R"({"UserProfile":{"UserId":1,"UserName":"null"}})",
       profile([](auto& p) { p.name = "null"; })},
  });
}

// Floats near 1234567 lie 0.125 apart, so 1234567.89 becomes 1234567.875 rather than 1234568.
// 1e-45 is more than half of the smallest denormal, about 1.4e-45, and so rounds up to it. Values
// too large for a float fail instead of turning into infinity: 1e39 exceeds the maximum of about
// 3.4e38, and a 1 with 60 zeros and e-10 is 1e50.
TEST(UserProfileMainRemote, ReadsAmountAsNearestSinglePrecision) {
  expectDecodeCases<Main>({
      {limitBody("1234567.89"), withLimit(1234567.875f)},
      {limitBody("1500.5"), withLimit(1500.5f)},
      {limitBody("1.5e3"), withLimit(1500.0f)},
      {limitBody("0.1"), withLimit(0.1f)},
      {limitBody("-0.0"), withLimit(-0.0f)},
      // Below the smallest float a value reads as zero of its sign, not as a failure.
      {limitBody("1e-50"), withLimit(0.0f)},
      {limitBody("-1e-50"), withLimit(-0.0f)},
      {limitBody("1e-45"), withLimit(std::numeric_limits<float>::denorm_min())},
      // Below the double range too.
      {limitBody("1e-400"), withLimit(0.0f)},
      {limitBody("-2.5E-99999999999999999999999"), withLimit(-0.0f)},
      {limitBody("0." + std::string(400, '0') + "1"), withLimit(0.0f)},
      // Just above the midpoint of 1 and the next float: rounding through double would
      // land on the midpoint and then round to 1.
      {limitBody("1.0000000596046447753906251"), withLimit(std::nextafter(1.0f, 2.0f))},
      {limitBody("NaN"), "$.UserProfile.Limits.ProposalLimit.Amount: expected a finite number"},
      {limitBody("Infinity"), "Amount: expected a finite number"},
      {limitBody("-Infinity"), "Amount: expected a finite number"},
      {limitBody("inf"), "Amount: expected a finite number"},
      {limitBody("1e39"), "Amount: expected a finite number"},
      {limitBody("1e400"), "Amount: expected a finite number"},
      {limitBody("1" + std::string(60, '0') + "e-10"), "Amount: expected a finite number"},
      {limitBody("\"1500.5\""), "Amount: expected a finite number"},
      {limitBody("null"), "Amount: expected a finite number"},
  });
  // The records must tell the two zeros apart, although 0.0f == -0.0f holds for plain floats;
  // otherwise the negative zero rows above would prove nothing.
  EXPECT_NE(withLimit(0.0f), withLimit(-0.0f));
}

// Some expected texts give the full path from $ and others only its end. Array elements are
// checked one by one, so the second role in [1,null] is reported as Roles[1]. An integer with an
// exponent such as 1e1 is refused, just like a fraction.
TEST(UserProfileMainRemote, FailsOnMissingOrInvalidValues) {
  expectDecodeCases<Main>({
      {"{}", missing("UserProfile")},
      {R"({"UserProfile":null})", "$.UserProfile: expected an object"},
      {R"({"UserProfile":{"Email":"e"}})", missing("UserId")},
      {R"({"UserProfile":{"UserId":1}})", missing("UserName")},
      // A nested record is checked when its key is read, before the profile's own keys.
      {R"({"UserProfile":{"UserId":1,"Limits":{"ProposalLimit":{"Amount":1}}}})",
       missing("CurrencyId")},
      {body(R"("Limits":{"ProposalLimit":{"CurrencyId":1}})"), missing("Amount")},
      {body(R"("Dashboards":[{"Name":"Main"}])"), missing("SetupId")},
      {body(R"("Dashboards":[null])"), "$.UserProfile.Dashboards[0]: expected an object"},
      {body(R"("Roles":[1,null])"), "$.UserProfile.Roles[1]: expected a 32-bit signed integer"},
      {R"({"UserProfile":{"UserId":null,"UserName":"u"}})",
       "$.UserProfile.UserId: expected a 32-bit signed integer"},
      {R"({"UserProfile":{"UserId":2147483648,"UserName":"u"}})",
       "$.UserProfile.UserId: expected a 32-bit signed integer"},
      {body(R"("SubscriberId":-2147483649)"), "SubscriberId: expected a 32-bit signed integer"},
      {body(R"("DefaultHvUserSetupId":1.5)"),
       "DefaultHvUserSetupId: expected a 32-bit signed integer"},
      {body(R"("Roles":[99999999999])"), "Roles[0]: expected a 32-bit signed integer"},
      {body(R"("Limits":{"ProposalLimit":{"Amount":1,"CurrencyId":1e1}})"),
       "CurrencyId: expected a 32-bit signed integer"},
  });
}

// Unset fields print as null, and a whole amount keeps its decimal, 1500.0.
TEST(UserProfileMainRemote, TextFormNestsRecords) {
  const Main m = withLimit(1500.0f);
  EXPECT_EQ(m.toString(),
            "UserProfileMainRemote(profile=UserProfileRemote(userId=1, name=u, fullName=null, "
            "email=null, roles=null, dashboards=null, isDashboard=null, isUniversalUser=null, "
            "userLimitOptions=UserLimitOptionsRemote(proposalLimit=UserLimitRemote(amount=1500.0, "
            "currencyId=978)), isAccountPayableManager=null, isMlpUser=null, eulaSigned=null, "
            "subscriberId=null, defaultHvUserSetupId=null))");
}

// The values are picked to be easy to lose: quotes that need escaping, a dashboard without a name,
// a negative role, an amount that needs all its digits, and a setup id of 0 that must not be taken
// for unset.
TEST(UserProfileMainRemote, WritingThenReadingGivesTheSameRecord) {
  const Main m = profile([](auto& p) {
    p.fullName = "Full \"Name\"";
    p.roles = std::vector<int32_t>{3, -1};
    p.dashboards = std::vector<DashboardRemote>{{5, "Main"}, {6, std::nullopt}};
    p.userLimitOptions = Options{Limit{1234567.875f, 978}};
    p.eulaSigned = true;
    p.defaultHvUserSetupId = 0;
  });
  const std::string text = json::encodeJson(m);
  EXPECT_EQ(json::decodeJson<Main>(text), m);
  // The unset email must not appear even as a null key; comparing the records alone would not show
  // that, since null reads as unset.
  EXPECT_EQ(text.find("Email"), std::string::npos) << text;
}

}  // namespace
}  // namespace qor
