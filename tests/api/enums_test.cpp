// Entry lists of the contract's enums: ordinal order, names, first and last.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "qor/api/features/migration/migration_token_type_params.h"
#include "qor/api/features/user/model/params/app_setting_params.h"
#include "qor/api/features/user/model/params/feature_params.h"
#include "qor/api/features/user/model/params/user_permission_params.h"
#include "qor/data/core/local/models/auth/access_token_type.h"
#include "qor/tools/exceptions/internal_error_code.h"

namespace qor {
namespace {

// What the case table needs to know of one enum, free of the enum's type, so that different enums
// fit in one array.
struct Summary {
  std::size_t count;
  std::string first;
  std::string last;
  bool ordinalsMatchPositions;
};

template <class E>
Summary summarise() {
  const auto& all = values<E>();
  bool ordered = true;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Entry i must have ordinal i. One mismatch leaves the flag false for the rest of the loop, so
    // a gap, a duplicate or a swap in the list shows.
    ordered = ordered && static_cast<std::size_t>(all[i]) == i;
  }
  // front() and back() need a list with at least one entry.
  return {all.size(), std::string(enumName(all.front())), std::string(enumName(all.back())),
          ordered};
}

TEST(Enums, ValuesInOrdinalOrder) {
  struct Case {
    Summary actual;
    std::size_t count;
    const char* first;
    const char* last;
  };
  // Adding or removing a list entry changes the count expected here, and a new first or last entry
  // changes the names too. An enum with a single entry has the same name in both places.
  const Case cases[] = {
      {summarise<FeatureParams>(), 33, "UNIVERSAL", "ASSET_FIRST_MOBILE"},
      {summarise<UserPermissionParams>(), 7, "WORK_ORDER_STATUS_CHANGE", "PROPOSAL_PROCESS"},
      {summarise<AppSettingParams>(), 1, "ASSET_FIRST_WORK_ORDER_CREATION",
       "ASSET_FIRST_WORK_ORDER_CREATION"},
      {summarise<MigrationTokenTypeParams>(), 2, "ACCESS_TOKEN", "JWT_TOKEN"},
      {summarise<InternalErrorCode>(), 4, "DATA_NOT_FOUND", "ACCOUNT_LOCKED"},
      {summarise<AccessTokenType>(), 3, "BEARER", "JWT_CHILD_SUBSCRIBER"},
  };
  // The expected first name labels the count and order checks, since a bare number would not tell
  // which enum failed.
  for (const auto& c : cases) {
    EXPECT_EQ(c.actual.count, c.count) << c.first;
    EXPECT_EQ(c.actual.first, c.first);
    EXPECT_EQ(c.actual.last, c.last);
    EXPECT_TRUE(c.actual.ordinalsMatchPositions) << c.first;
  }
}

TEST(Enums, FeatureOrdinalsAndNames) {
  struct Case {
    FeatureParams entry;
    int ordinal;
    std::string_view name;
  };
  // Picks entries from the middle, which the first and last names above cannot pin down: two inner
  // entries swapped in both the enum and its list would still pass the order check.
  for (auto c : {Case{FeatureParams::MLP_INFO, 2, "MLP_INFO"},
                 Case{FeatureParams::CREATE_WO_BY_ASSET_TAG, 9, "CREATE_WO_BY_ASSET_TAG"},
                 Case{FeatureParams::SEND_AUDIT, 10, "SEND_AUDIT"},
                 Case{FeatureParams::SITE_PLANNING_V2, 21, "SITE_PLANNING_V2"},
                 Case{FeatureParams::BADGE, 26, "BADGE"},
                 Case{FeatureParams::POWER_USER_LIGHT, 30, "POWER_USER_LIGHT"}}) {
    EXPECT_EQ(static_cast<int>(c.entry), c.ordinal) << c.name;
    EXPECT_EQ(enumName(c.entry), c.name);
  }
  EXPECT_EQ(static_cast<int>(UserPermissionParams::MASK_MONEY), 3);
  EXPECT_EQ(enumName(UserPermissionParams::SITE_AUDIT), "SITE_AUDIT");
}

TEST(Enums, InternalErrorCodes) {
  std::vector<int32_t> codes;
  // Walks the entry list, so the codes come out in ordinal order and two swapped codes in the
  // lookup table would fail the comparison.
  for (auto entry : values<InternalErrorCode>()) codes.push_back(errorCode(entry));
  EXPECT_EQ(codes, (std::vector<int32_t>{502, 503, 504, 40303}));
}

}  // namespace
}  // namespace qor
