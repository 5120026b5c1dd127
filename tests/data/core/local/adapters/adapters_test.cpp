/*
 * Exercises two adapters that turn lists into JSON text and back: one for int32 role ids, one for
 * dashboards with an id and a name. Encoding writes compact text, and decoding that text has to
 * return the same list. Reading tolerates extra spaces and another key order, but not other types,
 * unknown keys or trailing content, which raise ColumnDecodingFailure. An absent key raises
 * ColumnMissingFieldFailure, which names the key.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "qor/data/core/local/adapters/column_decoding_failure.h"
#include "qor/data/core/local/adapters/dashboard_adapter.h"
#include "qor/data/core/local/adapters/user_role_adapter.h"

namespace qor::local {
namespace {

TEST(UserRoleAdapter, WritesCompactArraysAndReadsThemBack) {
  // The two ends of the int32 range have to survive the round trip; the rejection test tries the
  // values one step beyond them.
  constexpr auto kMin = std::numeric_limits<int32_t>::min();
  constexpr auto kMax = std::numeric_limits<int32_t>::max();
  const struct {
    std::vector<int32_t> roles;
    std::string text;
  } cases[] = {
      {{}, "[]"},
      {{1, 2}, "[1,2]"},
      {{3, -7, 3}, "[3,-7,3]"},
      {{kMin, kMax}, "[-2147483648,2147483647]"},
  };
  UserRoleAdapter adapter;
  for (const auto& c : cases) {
    EXPECT_EQ(adapter.encode(c.roles), c.text);
    EXPECT_EQ(adapter.decode(c.text), c.roles) << c.text;
  }
  // Spaces are accepted on reading although encode() writes none.
  EXPECT_EQ(adapter.decode(" [ 4 , 5 ] "), (std::vector<int32_t>{4, 5}));
}

TEST(UserRoleAdapter, RejectsAnythingButAnArrayOfInt32) {
  UserRoleAdapter adapter;
  // No value is coerced: 1e2 is rejected although it equals 100, and 2147483648 must fail instead
  // of wrapping to a negative id. A valid array followed by anything else, even a comment, fails
  // as well.
  for (const char* text :
       {"", "null", "{}", "1", "[1,]", "[1 2]", "[1.5]", "[1e2]", "[\"1\"]", "[null]", "[true]",
        "[2147483648]", "[-2147483649]", "[[1]]", "[1] x", "[1] // c"}) {
    EXPECT_THROW(adapter.decode(text), ColumnDecodingFailure) << text;
  }
}

// Standard JSON has no raw NUL byte: whatever follows one must not be ignored.
TEST(StrictColumnJson, EmbeddedNulFailsTheWholeText) {
  using namespace std::string_literals;
  // The s suffix takes the length from the literal and so keeps the NUL byte. Passed as a plain
  // character pointer, the text would end at the NUL and look like the valid array [1].
  EXPECT_THROW(UserRoleAdapter().decode("[1]\0[2]"s), ColumnDecodingFailure);
  EXPECT_THROW(UserRoleAdapter().decode("[1]\0"s), ColumnDecodingFailure);
  EXPECT_THROW(DashboardAdapter().decode(R"([{"id":1,"name":"x"}])"s + "\0garbage"s),
               ColumnDecodingFailure);
}

TEST(DashboardAdapter, WritesEscapedCompactObjectsAndReadsThemBack) {
  DashboardAdapter adapter;
  const std::vector<DashboardDataLocal> dashboards = {
      {7, "say \"hi\"\\ now\nplease"}, {-3, "Zürich 東京"}, {0, ""}};
  const auto text = adapter.encode(dashboards);
  EXPECT_EQ(text,
            "[{\"id\":7,\"name\":\"say \\\"hi\\\"\\\\ now\\nplease\"},"
            "{\"id\":-3,\"name\":\"Zürich 東京\"},{\"id\":0,\"name\":\"\"}]");
  EXPECT_EQ(adapter.decode(text), dashboards);
  EXPECT_EQ(adapter.encode({}), "[]");
  EXPECT_TRUE(adapter.decode("[]").empty());
  EXPECT_EQ(adapter.decode(R"([{"name":"x","id":2}])"),
            (std::vector<DashboardDataLocal>{{2, "x"}}));
  // Invalid UTF-8 never fails the write.
  EXPECT_NO_THROW(adapter.encode({{1, std::string("bad \xff\xfe byte")}}));
}

TEST(DashboardAdapter, RejectsMalformedStoredLists) {
  DashboardAdapter adapter;
  // Each entry breaks one rule: the outer type, the element type, an extra key, a wrong value type
  // or unquoted keys.
  for (const char* text : {
           "",
           "null",
           "{\"id\":1,\"name\":\"x\"}",
           "[1]",
           "[null]",
           R"([{"id":1,"name":"x","extra":true}])",
           R"([{"id":"1","name":"x"}])",
           R"([{"id":1.5,"name":"x"}])",
           R"([{"id":null,"name":"x"}])",
           R"([{"id":1,"name":null}])",
           R"([{"id":1,"name":5}])",
           R"([{id:1,name:"x"}])",
       }) {
    EXPECT_THROW(adapter.decode(text), ColumnDecodingFailure) << text;
  }
}

TEST(DashboardAdapter, NamesTheFirstMissingKey) {
  DashboardAdapter adapter;
  const struct {
    const char* text;
    const char* key;
  } cases[] = {{"[{}]", "id"}, {R"([{"name":"x"}])", "id"}, {R"([{"id":1}])", "name"}};
  // An empty object lacks both keys, and id has to be the one reported, so the check order is part
  // of the contract.
  for (const auto& c : cases) {
    try {
      adapter.decode(c.text);
      // Without this line a decode() that accepted the text would let the test pass unnoticed.
      ADD_FAILURE() << "expected a failure for " << c.text;
    } catch (const ColumnMissingFieldFailure& e) {
      EXPECT_EQ(e.key(), c.key) << c.text;
      EXPECT_EQ(e.message(), "Field '" + std::string(c.key) + "' is required, but it was missing");
    }
  }
}

TEST(DashboardDataLocal, RecordForms) {
  const DashboardDataLocal d{7, "Main"};
  EXPECT_EQ(d.toString(), "DashboardDataLocal(id=7, name=Main)");
  // The id is folded first: 7 * 31 plus the hash of the name. The sum is done unsigned so that a
  // large text hash wraps instead of overflowing.
  EXPECT_EQ(d.hash(), static_cast<int32_t>(7u * 31u + static_cast<uint32_t>(textHash("Main"))));
  EXPECT_NE(d, (DashboardDataLocal{7, "main"}));
}

}  // namespace
}  // namespace qor::local
