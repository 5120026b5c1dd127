/*
 * Walks UTF-8 text once, adding up UTF-16 units, and stops as soon as the minimum is reached; a
 * minimum of zero or less passes at once.
 */
#include "qor/domain/common/min_request_length.h"

#include <cstddef>

namespace qor {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Bytes of the sequence a lead byte announces; 0 for a byte that cannot lead one.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms, so they count as malformed.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

bool minRequestLengthApproved(std::string_view text, int32_t minLength) {
  int64_t units = 0;
  std::size_t i = 0;
  while (i < text.size() && units < minLength) {
    const auto length = sequenceLength(static_cast<unsigned char>(text[i]));
    // The bounds test comes first and keeps the loop below from reading past the end.
    bool wellFormed = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; wellFormed && k < length; ++k) {
      wellFormed = isContinuation(static_cast<unsigned char>(text[i + k]));
    }
    // Only one byte is skipped, so a cut-off E2 82 counts two units.
    if (!wellFormed) {
      ++units;
      ++i;
      continue;
    }
    units += length == 4 ? 2 : 1;
    i += length;
  }
  return units >= minLength;
}

}  // namespace qor
