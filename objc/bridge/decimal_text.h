#pragma once

// The text of a float or double in the exported text forms: the shortest decimal that reads back
// to the same value, plain with at least one digit after the point when 10^-3 <= |x| < 10^7
// ("2500.0", "0.001", "-0.0"), otherwise mantissa, "E" and exponent ("1.0E7", "1.5E-4");
// "NaN", "Infinity", "-Infinity".

#include <string>

namespace qor::objc {

std::string decimalText(float value);
std::string decimalText(double value);

}  // namespace qor::objc
