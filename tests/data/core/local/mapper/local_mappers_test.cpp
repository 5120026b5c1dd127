/*
 * Checks the mappers that turn data models into database rows and back: each value must land on
 * its counterpart, and a trip there and back must give the start value again. The user mapper gets
 * whole samples with awkward values, the flag mappers get models with one flag set at a time, and
 * the small mappers are compared with literal rows. Static assertions cover the copy by position,
 * so a mismatch there stops the build instead of failing a run.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>

#include "data/core/local/mapper/flag_fields.h"
#include "qor/data/core/local/mapper/account_local_mapper.h"
#include "qor/data/core/local/mapper/app_settings_local_mapper.h"
#include "qor/data/core/local/mapper/features_local_mapper.h"
#include "qor/data/core/local/mapper/field_copy.h"
#include "qor/data/core/local/mapper/subscriber_local_mapper.h"
#include "qor/data/core/local/mapper/user_local_mapper.h"
#include "qor/data/core/local/mapper/user_permissions_local_mapper.h"

namespace qor::testing {
namespace {

UserData userWith(std::vector<int32_t> roles, std::vector<DashboardData> dashboards, float limit,
                  bool eula) {
  // The last two values are the int32_t limits. The lowest is written as a subtraction because
  // 2147483648 does not fit an int before the minus applies.
  return UserData{-5,
                  "",
                  "Full",
                  "a@b.c",
                  std::move(roles),
                  std::move(dashboards),
                  true,
                  false,
                  limit,
                  0,
                  true,
                  false,
                  eula,
                  -2147483647 - 1,
                  2147483647};
}

TEST(UserLocalMapperTest, CopiesEveryFieldAndIsItsOwnInverse) {
  UserLocalMapper mapper;
  // Role 4 appears twice and the dashboard ids run 7, 3, 5, so a mapper that sorted or dropped
  // duplicates would fail. The limits include minus zero and the smallest positive float, which
  // are easy to lose.
  const UserData cases[] = {
      userWith({}, {}, 0.0f, false),
      userWith({4, -1, 4}, {{7, "Seven"}, {3, "Three \"q\""}, {5, ""}}, -0.0f, true),
      userWith({1}, {{0, "x"}}, -12.25f, true),
      userWith({2}, {}, std::numeric_limits<float>::denorm_min(), false),
  };
  for (const auto& data : cases) {
    SCOPED_TRACE(data.toString());
    const auto row = mapper.mapDataToLocal(data);
    EXPECT_EQ(row.id, data.id);
    EXPECT_EQ(row.name, data.name);
    EXPECT_EQ(row.roles, data.roles);
    // The loop indexes both lists up to the row's size, so unequal sizes must end the test here.
    ASSERT_EQ(row.dashboards.size(), data.dashboards.size());
    for (std::size_t i = 0; i < row.dashboards.size(); ++i) {
      EXPECT_EQ(row.dashboards[i].id, data.dashboards[i].id);
      EXPECT_EQ(row.dashboards[i].name, data.dashboards[i].name);
    }
    EXPECT_EQ(row.eulaSigned, data.isEulaSigned);
    // Compares bits, since -0.0f == 0.0f holds and a lost sign would pass an ordinary comparison.
    EXPECT_EQ(std::bit_cast<uint32_t>(row.proposalLimit),
              std::bit_cast<uint32_t>(data.proposalLimit));
    EXPECT_EQ(row.subscriberId, data.subscriberId);
    EXPECT_EQ(row.defaultHvUserSetupId, data.defaultHvUserSetupId);
    EXPECT_EQ(mapper.mapLocalToData(row), data);
    EXPECT_EQ(mapper.mapDataToLocal(mapper.mapLocalToData(row)), row);
  }
}

// The flags are copied by position: each one must land on its own counterpart.
TEST(FlagMappersTest, EachFlagLandsOnItsCounterpart) {
  FeaturesLocalMapper features;
  for (int i = 0; i < 27; ++i) {
    // One flag at a time: with several set, two swapped flags could go unnoticed.
    const auto data = flagsAt<FeaturesData>({i});
    const auto row = features.mapDataToLocal(data);
    EXPECT_EQ(setFlags(row), setFlags(data)) << "flag " << i;
    EXPECT_EQ(features.mapLocalToData(row), data);
  }
  UserPermissionsLocalMapper permissions;
  for (int i = 0; i < 13; ++i) {
    const auto data = flagsAt<UserPermissionsData>({i});
    const auto row = permissions.mapDataToLocal(data);
    const auto dataName = setFlags(data).at(0);
    const auto rowName = setFlags(row).at(0);
    // isXEnabled <-> isX, except isProposalEnabled, named alike.
    EXPECT_TRUE(dataName == rowName + "Enabled" || (dataName == rowName && i == 12))
        << dataName << " vs " << rowName;
    EXPECT_EQ(permissions.mapLocalToData(row), data);
  }
  const auto all = flagsAt<FeaturesData>({0, 5, 26});
  EXPECT_EQ(features.mapLocalToData(features.mapDataToLocal(all)), all);
}

// The copies by position check the names of both tables when they compile: a table reordered
// on one side does not build.
struct TwoFlagsRow {
  bool isA;
  bool isB;
  static constexpr std::string_view kTypeName = "TwoFlagsRow";
  static constexpr auto kFields =
      std::tuple{field("isA", &TwoFlagsRow::isA), field("isB", &TwoFlagsRow::isB)};
};
struct TwoFlagsModel {
  // The suffix Enabled on this side only is an accepted difference; isB is named alike on both
  // sides, so one pair of tables covers both spellings.
  bool isAEnabled;
  bool isB;
  static constexpr std::string_view kTypeName = "TwoFlagsModel";
  static constexpr auto kFields = std::tuple{field("isAEnabled", &TwoFlagsModel::isAEnabled),
                                             field("isB", &TwoFlagsModel::isB)};
};
struct TwoFlagsReordered {
  bool isA;
  bool isB;
  static constexpr std::string_view kTypeName = "TwoFlagsReordered";
  // Only the table is swapped; the members keep the order of TwoFlagsRow, which shows that the
  // table's order decides.
  static constexpr auto kFields =
      std::tuple{field("isB", &TwoFlagsReordered::isB), field("isA", &TwoFlagsReordered::isA)};
};

// True when the call compiles; it is never run. A mismatch gives false only if the call itself is
// rejected, since an error inside the function's body would break the build here instead.
template <class To, class From>
concept CopiesInOrder = requires(const From& from) {
  local::copyFieldsInOrder<To>(from);
};

static_assert(CopiesInOrder<TwoFlagsModel, TwoFlagsRow> &&
              CopiesInOrder<TwoFlagsRow, TwoFlagsModel>);
// Position 0 is isA in one table and isB in the other, so the copy must be refused in both
// directions.
static_assert(!CopiesInOrder<TwoFlagsReordered, TwoFlagsRow>);
static_assert(!CopiesInOrder<TwoFlagsRow, TwoFlagsReordered>);
static_assert(CopiesInOrder<db::FeaturesLocal, FeaturesData> &&
              CopiesInOrder<FeaturesData, db::FeaturesLocal> &&
              CopiesInOrder<db::UserPermissionsLocal, UserPermissionsData> &&
              CopiesInOrder<UserPermissionsData, db::UserPermissionsLocal>);

TEST(SmallMappersTest, RenameKeysAndKeepValues) {
  AppSettingsLocalMapper appSettings;
  // The expected value is in parentheses because the macro would otherwise split it at the comma
  // between the braces.
  EXPECT_EQ(appSettings.mapDataToLocal({42, true}), (db::AppSettingsLocal{42, true}));
  EXPECT_EQ(appSettings.mapLocalToData({-3, false}), (AppSettingsData{-3, false}));

  AccountLocalMapper account;
  EXPECT_EQ(account.mapDataToLocal({42, true}), (db::AccountLocal{42, true}));
  EXPECT_EQ(account.mapLocalToData({0, false}), (AccountData{0, false}));

  SubscriberLocalMapper subscriber;
  const SubscriberData current{9, "Sub", "", true};
  EXPECT_EQ(subscriber.mapDataToLocal(current), (db::SubscriberLocal{9, "Sub", "", true}));
  EXPECT_EQ(subscriber.mapLocalToData(subscriber.mapDataToLocal(current)), current);
  // Here the first text is empty and the second is not, the reverse of current, so swapped texts
  // would show.
  EXPECT_EQ(subscriber.mapLocalToData({-1, "", "d", false}), (SubscriberData{-1, "", "d", false}));
}

}  // namespace
}  // namespace qor::testing
