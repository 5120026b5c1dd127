/*
 * Pins down the toString(), equality and hash() that QOR_RECORD gives a struct from its kTypeName
 * and kFields. Text and hash take the fields in kFields order, and a nested record contributes its
 * own text and hash. Secret fields are masked in the text only; equality and hash use their real
 * value.
 */
#include "qor/tools/record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qor::record_test {

using qor::field;
using qor::floatText;
using qor::secretField;
using qor::textHash;

enum class Color { Red, Green };
// Gives the spelling toString() prints; the hash takes the numeric value instead, 1 for Green.
std::string_view enumName(Color c) { return c == Color::Red ? "RED" : "GREEN"; }

struct Item {
  int32_t id;
  std::string name;
  static constexpr std::string_view kTypeName = "Item";
  static constexpr auto kFields = std::tuple{field("id", &Item::id), field("name", &Item::name)};
  QOR_RECORD(Item)
};

struct Sample {
  std::string token;
  bool flag;
  float limit;
  Color color;
  std::vector<Item> items;
  static constexpr std::string_view kTypeName = "Sample";
  static constexpr auto kFields =
      std::tuple{secretField("token", &Sample::token), field("flag", &Sample::flag),
                 field("limit", &Sample::limit), field("color", &Sample::color),
                 field("items", &Sample::items)};
  QOR_RECORD(Sample)
};

TEST(Record, TextFormMasksSecretsAndSpellsValues) {
  Sample s{"secret-token", true, 1500.0f, Color::Green, {{7, "A"}, {8, ""}}};
  EXPECT_EQ(s.toString(),
            "Sample(token=****, flag=true, limit=1500.0, color=GREEN, items=[Item(id=7, name=A), "
            "Item(id=8, name=)])");
  // An empty secret shows the same four stars, so the text does not reveal that it is unset.
  Sample empty{"", false, 0.1f, Color::Red, {}};
  EXPECT_EQ(empty.toString(), "Sample(token=****, flag=false, limit=0.1, color=RED, items=[])");
}

TEST(Record, FloatTextIsDecimalWithAPoint) {
  struct Case {
    float value;
    const char* text;
  };
  for (auto c : {Case{1500.0f, "1500.0"}, Case{15000000.0f, "15000000.0"}, Case{-0.0f, "-0.0"},
                 Case{2.5f, "2.5"}, Case{std::numeric_limits<float>::quiet_NaN(), "NaN"},
                 Case{-INFINITY, "-Infinity"}}) {
    EXPECT_EQ(floatText(c.value), c.text);
  }
}

TEST(Record, EqualityUsesBitPatternsAndRealSecrets) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN differs from itself under ==, so the next two checks need a comparison by bits, which also
  // tells 0.0f from -0.0f.
  Sample a{"t", true, nan, Color::Red, {}};
  EXPECT_EQ(a, a);
  EXPECT_EQ(a, (Sample{"t", true, nan, Color::Red, {}}));
  EXPECT_NE((Sample{"t", true, 0.0f, Color::Red, {}}), (Sample{"t", true, -0.0f, Color::Red, {}}));
  EXPECT_NE((Sample{"t1", true, 0.0f, Color::Red, {}}), (Sample{"t2", true, 0.0f, Color::Red, {}}));
}

TEST(Record, HashFoldsFieldsBy31WithWrapAround) {
  Item item{7, "A"};
  // 31 * 7 + 65 = 282.
  EXPECT_EQ(item.hash(), 31 * 7 + 'A');
  Item big{std::numeric_limits<int32_t>::max(), "zzzzzzzzzzzzzzzz"};
  // Unsigned arithmetic wraps modulo 2^32, where the same product in int would overflow, which is
  // undefined.
  uint32_t expected =
      31u * static_cast<uint32_t>(big.id) + static_cast<uint32_t>(textHash(big.name));
  EXPECT_EQ(big.hash(), static_cast<int32_t>(expected));
  Sample s{"t", true, 1.0f, Color::Green, {item}};
  uint32_t h = static_cast<uint32_t>(textHash("t"));
  h = 31u * h + 1u;
  h = 31u * h + std::bit_cast<uint32_t>(1.0f);
  h = 31u * h + 1u;
  // A list folds from 1, so this single item gives 31 + 282 = 313, which then enters the record's
  // hash as one field.
  h = 31u * h + (31u * 1u + static_cast<uint32_t>(item.hash()));
  EXPECT_EQ(s.hash(), static_cast<int32_t>(h));
}

}  // namespace qor::record_test
