/*
 * Checks how a token answer becomes the stored record for each token kind. The mapper shares its
 * settings object with the test, and the parent fields of a child record come from the record
 * found there, while the other two kinds are built from the answer alone and so work on an empty
 * store.
 */
#include "qor/data/mapper/user_token_local_mapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "data/core/remote/remote_test_support.h"

namespace qor::testing {
namespace {

const AccessTokenData kTokenData{"A", "Type", "R"};

TEST(UserTokenLocalMapper, ParentTokensFollowTheKind) {
  auto settings = std::make_shared<FakeAuthSettings>();
  // All seven values differ from the answer's, so a child record that took C, CR or c as its
  // parent would not match.
  settings->record =
      AccessTokenLocal{"C", "c", "CR", AccessTokenType::JWT_CHILD_SUBSCRIBER, "P", "PR", "p"};
  UserTokenLocalMapper mapper(settings);

  struct Case {
    AccessTokenType kind;
    AccessTokenLocal expected;
  };
  const Case cases[] = {
      {AccessTokenType::BEARER, {"A", "Type", "R", AccessTokenType::BEARER, "", "", ""}},
      {AccessTokenType::JWT, {"A", "Type", "R", AccessTokenType::JWT, "A", "R", "Type"}},
      {AccessTokenType::JWT_CHILD_SUBSCRIBER,
       {"A", "Type", "R", AccessTokenType::JWT_CHILD_SUBSCRIBER, "P", "PR", "p"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(enumName(c.kind));
    EXPECT_EQ(mapper.map(kTokenData, c.kind), c.expected);
  }
}

TEST(UserTokenLocalMapper, OnlyAChildTokenNeedsAStoredRecord) {
  auto settings = std::make_shared<FakeAuthSettings>();
  UserTokenLocalMapper mapper(settings);
  EXPECT_NO_THROW(mapper.map(kTokenData, AccessTokenType::BEARER));
  EXPECT_NO_THROW(mapper.map(kTokenData, AccessTokenType::JWT));
  EXPECT_THROW(mapper.map(kTokenData, AccessTokenType::JWT_CHILD_SUBSCRIBER), std::runtime_error);
}

}  // namespace
}  // namespace qor::testing
