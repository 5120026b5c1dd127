/*
 * Converts text between UTF-8 and UTF-16 by decoding one code point at a time and re-encoding it
 * through an append helper. The helpers encode whatever they get, so each decoder must first swap
 * surrogates and out-of-range values for kReplacement. Every loop step consumes at least one unit,
 * so malformed input cannot stall it.
 */
#include "bridge/utf16.h"

#include <cstdint>

namespace qor::objc {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void appendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // For example, U+1F600 leaves 0xF600, giving the pair 0xD83D 0xDE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 | (c >> 10));
    out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
  }
}

}  // namespace

std::u16string utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  // Enough for the whole result: no sequence yields more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    // Sequence length and the smallest code point it may encode (shorter forms are overlong).
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, c = lead & 0x07, minimum = 0x10000;
    }
    // The lead counts as taken even when length is 0. The loop stops before a byte that is no
    // continuation, so E2 82 41 gives one U+FFFD and keeps the 'A'.
    std::size_t taken = 1;
    while (length != 0 && taken < length && i + taken < utf8.size() &&
           (static_cast<uint8_t>(utf8[i + taken]) & 0xC0) == 0x80) {
      c = (c << 6) | (static_cast<uint8_t>(utf8[i + taken]) & 0x3F);
      ++taken;
    }
    // C0 80 decodes to 0, below its minimum of 0x80, and is rejected as overlong.
    const bool valid = length != 0 && taken == length && c >= minimum && c <= 0x10FFFF &&
                       !(c >= 0xD800 && c <= 0xDFFF);
    appendUtf16(out, valid ? c : kReplacement);
    i += taken;
  }
  return out;
}

std::string utf8FromUtf16(std::u16string_view utf16) {
  std::string out;
  // Only a lower bound, since one unit can need three bytes.
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t c = utf16[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
        utf16[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      // Skips the low surrogate already merged into c.
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    appendUtf8(out, c);
  }
  return out;
}

}  // namespace qor::objc
