/*
 * Writes a float or double as text by having std::to_chars find the shortest digits in scientific
 * form, then placing the point itself. Both overloads share one template, so a float gets digits
 * sufficient for a float: 0.1f gives "0.1", without the tail that widening to double would add.
 */
#include "bridge/decimal_text.h"

#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace qor::objc {
namespace {

template <class F>
std::string format(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Without this case zero would fall below the plain range and come out as "0.0E0".
  if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";

  // The shortest round-trip digits, e.g. "-1.2345e-04": sign, digits, exponent.
  char buffer[64];
  auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, ec == std::errc() ? end : buffer);
  std::string out;
  if (!text.empty() && text.front() == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  const auto e = text.find('e');
  if (e == std::string_view::npos) return out + std::string(text);
  std::string digits(1, text.front());
  // Skips the point at index 1; a single digit such as "5e-04" has none.
  if (e > 2) digits += text.substr(2, e - 2);
  int exponent = 0;
  std::string_view exponentText = text.substr(e + 1);
  // std::from_chars does not accept a leading plus.
  if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

  const F magnitude = std::fabs(value);
  if (magnitude >= F(1e-3) && magnitude < F(1e7)) {
    if (exponent < 0) {
      out += "0.";
      // 0.00123 has digits "123" and exponent -3, so two zeros follow the point.
      out.append(static_cast<std::size_t>(-exponent - 1), '0');
      out += digits;
    } else {
      const auto whole = static_cast<std::size_t>(exponent) + 1;
      // 2500 has digits "25" and exponent 3, so whole is 4 and two zeros are appended before ".0".
      if (digits.size() <= whole) {
        out += digits;
        out.append(whole - digits.size(), '0');
        out += ".0";
      } else {
        out += digits.substr(0, whole);
        out += '.';
        out += digits.substr(whole);
      }
    }
  } else {
    out += digits.front();
    out += '.';
    out += digits.size() > 1 ? digits.substr(1) : "0";
    out += 'E';
    out += std::to_string(exponent);
  }
  return out;
}

}  // namespace

std::string decimalText(float value) { return format(value); }

std::string decimalText(double value) { return format(value); }

}  // namespace qor::objc
