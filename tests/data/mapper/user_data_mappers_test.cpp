// The data-to-domain mappers of the user repository, field by field.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/core/local/mapper/flag_fields.h"
#include "qor/data/mapper/account_mapper.h"
#include "qor/data/mapper/app_settings_mapper.h"
#include "qor/data/mapper/features_mapper.h"
#include "qor/data/mapper/subscriber_mapper.h"
#include "qor/data/mapper/user_mapper.h"
#include "qor/data/mapper/user_permissions_mapper.h"
#include "qor/data/mapper/user_settings_mapper.h"

namespace qor::testing {
namespace {

using Names = std::vector<std::string>;

// Every field distinct, every flag that reaches a model true and every flag that does not false.
const UserData kUserData{.id = 42,
                         .name = "jo",
                         .fullName = "Jo Doe",
                         .email = "jo@x.test",
                         .roles = {7, 3},
                         .dashboards = {{5, "Main"}, {2, "Ops"}},
                         .isDashboard = true,
                         .isUniversalUser = true,
                         .proposalLimit = 12.5f,
                         .proposalCurrencyId = 978,
                         .isAccountPayableManager = true,
                         .isMlpUser = true,
                         .isEulaSigned = true,
                         .subscriberId = 9,
                         .defaultHvUserSetupId = 11};

TEST(UserMapper, CopiesTheHostFieldsAndKeepsDashboardOrder) {
  // The dashboard ids run 5, then 2, so a mapper that sorted them by id would fail. The extra
  // parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(
      UserMapper{}.map(kUserData),
      (User{42, "jo", "Jo Doe", "jo@x.test", {{5, "Main"}, {2, "Ops"}}, true, 12.5f, 978, 9, 11}));
  UserData plain = kUserData;
  plain.dashboards.clear();
  plain.isAccountPayableManager = false;
  EXPECT_EQ(UserMapper{}.map(plain).dashboards, std::vector<Dashboard>{});
  EXPECT_FALSE(UserMapper{}.map(plain).isAccountPayableManager);
}

TEST(UserSettingsMapper, TakesEachSettingFromTheFieldOfItsName) {
  UserData data = kUserData;
  // In both rounds isMlpUser is the opposite of the other three flags, so taking it from one of
  // them, or one of them from it, fails a comparison.
  data.isMlpUser = false;
  EXPECT_EQ(UserSettingsMapper{}.map(data), (UserSettings{.isDashboard = true,
                                                          .isMlpUser = false,
                                                          .isEulaSigned = true,
                                                          .defaultHvUserSetupId = 11,
                                                          .isAccountPayableManager = true}));
  data.isDashboard = false;
  data.isMlpUser = true;
  data.isEulaSigned = false;
  data.isAccountPayableManager = false;
  // The values follow the order of the designators above: isDashboard, isMlpUser, isEulaSigned,
  // defaultHvUserSetupId, isAccountPayableManager.
  EXPECT_EQ(UserSettingsMapper{}.map(data), (UserSettings{false, true, false, 11, false}));
}

TEST(SmallMappers, CopyTheirFieldsAndDropTheSetupId) {
  // 31 is the setup id, which has no place in the result; running both flag values rules out a
  // constant.
  EXPECT_EQ(AppSettingsMapper{}.map({31, true}), AppSettings{true});
  EXPECT_EQ(AppSettingsMapper{}.map({31, false}), AppSettings{false});
  EXPECT_EQ(SubscriberMapper{}.map({3, "A", "first", true}), (Subscriber{3, "A", "first", true}));
  EXPECT_EQ(AccountMapper{}.map({42, true}), (Account{42, true}));
  EXPECT_EQ(AccountMapper{}.map({-1, false}), (Account{-1, false}));
}

// Sets one source flag alone and says which target flags it turns on.
template <class Mapper, class From>
Names targetsOf(int position) {
  // The position counts within the source's flag table. The result is empty when that flag reaches
  // no target, and holds several names if it feeds more than one.
  return setFlags(Mapper{}.map(flagsAt<From>({position})));
}

TEST(UserPermissionsMapper, EachRightComesFromItsOwnFlag) {
  // Rows stand in the order of UserPermissionsData::kFields, because the row index also picks the
  // flag to set. An empty list means the flag must reach no right. Similar names are easy to
  // confuse: isSiteAuditEnabled feeds isEnableSiteAudit, while isEnableSiteAuditEnabled feeds
  // nothing.
  const std::pair<const char*, Names> cases[] = {
      {"isEnableCreateWorkOrderEnabled", {"isEnableCreateWorkOrder"}},
      {"isEnableSiteAuditEnabled", {}},
      {"isSiteAuditEnabled", {"isEnableSiteAudit"}},
      {"isCreateWorkOrderEnabled", {}},
      {"isViewWorkOrderEnabled", {}},
      {"isEditWorkOrderEnabled", {"isEditWorkOrder"}},
      {"isWorkOrderStatusChangeEnabled", {"isWorkOrderStatusChange"}},
      {"isChangeableNteEnabled", {"isChangeableNte"}},
      {"isMaskMoneyEnabled", {"isMaskMoney"}},
      {"isBadgeReviewerEnabled", {}},
      {"isProposalProcessEnabled", {"isProposalProcess"}},
      {"isProposalReadEnabled", {"isProposalRead"}},
      {"isProposalEnabled", {"isProposalEnabled"}},
  };
  // Stops the test when a flag is added without a row, which would otherwise go unchecked, or when
  // a surplus row would index past the table.
  ASSERT_EQ(std::size(cases), std::tuple_size_v<decltype(UserPermissionsData::kFields)>);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const auto& [source, targets] = cases[i];
    SCOPED_TRACE(source);
    // Confirms that row i really describes flag i before the mapper is judged; a misplaced row
    // ends the test here instead of looking like a mapping error.
    ASSERT_EQ(setFlags(flagsAt<UserPermissionsData>({i})), Names{source}) << "table order";
    EXPECT_EQ((targetsOf<UserPermissionsMapper, UserPermissionsData>(i)), targets);
  }
}

TEST(FeaturesMapper, EachSwitchComesFromTheFlagOfItsNameWhateverItsPosition) {
  // Two switches have another name in the model; all the others must keep the name of their source
  // flag.
  auto expectedTarget = [](const std::string& source) -> std::string {
    if (source == "isAlertsEnabled") return "isNotificationEnabled";
    if (source == "isShowInAppTutorialEnabled") return "isAppTutorialEnabled";
    return source;
  };
  constexpr int kCount = std::tuple_size_v<decltype(FeaturesData::kFields)>;
  // A field added to either type breaks the build here, so the count and the expected names have
  // to be looked at again.
  static_assert(kCount == 27 && std::tuple_size_v<decltype(Features::kFields)> == 27);
  std::set<std::string> reached;
  for (int i = 0; i < kCount; ++i) {
    // Using at(0) makes an empty result throw and fail the test, where plain indexing would be
    // undefined behaviour.
    const auto source = setFlags(flagsAt<FeaturesData>({i})).at(0);
    SCOPED_TRACE(source);
    const auto targets = targetsOf<FeaturesMapper, FeaturesData>(i);
    // Comparing whole lists demands exactly one target, so a flag that also turned on a second
    // switch would fail.
    EXPECT_EQ(targets, Names{expectedTarget(source)});
    reached.insert(targets.begin(), targets.end());
  }
  // A set drops duplicates: if two sources shared a target, 27 flags would leave at most 26 names.
  // With 27 switches in the model, 27 distinct names also mean that none is left without a source.
  EXPECT_EQ(reached.size(), 27u) << "every switch has a source of its own";
}

}  // namespace
}  // namespace qor::testing
