/*
 * Pins the text decimalText gives for floats and doubles: plain digits within a middle range, an E
 * exponent outside it, and at least one digit after the point.
 */
#include "bridge/decimal_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using qor::objc::decimalText;

TEST(DecimalText, PlainBetweenAThousandthAndTenMillionElseScientific) {
  // The rows sit on both sides of each limit: 9999999 stays plain while 1e7 becomes "1.0E7".
  const std::pair<float, const char*> floats[] = {
      {2500.0f, "2500.0"},
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {1.5f, "1.5"},
      {0.1f, "0.1"},
      {0.001f, "0.001"},
      {9999999.0f, "9999999.0"},
      {1e7f, "1.0E7"},
      {12345678.0f, "1.2345678E7"},
      {0.0001f, "1.0E-4"},
      {-0.00015f, "-1.5E-4"},
      {3.4028235e38f, "3.4028235E38"},
      {1.4e-45f, "1.0E-45"},  // the shortest text that reads back
      {-123.456f, "-123.456"},
      {std::nanf(""), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  // `value` stays a float here; widened to double, 0.1f would need "0.10000000149011612" to read
  // back.
  for (const auto& [value, text] : floats) EXPECT_EQ(decimalText(value), text) << text;

  const std::pair<double, const char*> doubles[] = {
      {0.1, "0.1"},         {100.0, "100.0"}, {1e7, "1.0E7"}, {1.0 / 3.0, "0.3333333333333333"},
      {-2.5e-5, "-2.5E-5"},
  };
  for (const auto& [value, text] : doubles) EXPECT_EQ(decimalText(value), text) << text;
}
