#include "qor/data/core/local/models/auth/access_token_type.h"

#include <cstddef>

#include "qor/tools/exceptions/not_implemented_failure.h"

namespace qor {
namespace {

struct TokenTypeEntry {
  std::string_view name;
  std::string_view value;
};

constexpr std::array<TokenTypeEntry, 3> kTokenTypes{{
    {"BEARER", "bearer"},
    {"JWT", "jwt"},
    {"JWT_CHILD_SUBSCRIBER", "jwt-child-subscriber"},
}};

constexpr char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Reads one UTF-8 code point at `i` and advances past it; a malformed byte
// reads as itself, which matches no value.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
  if (length == 0 || i + length > text.size()) {
    ++i;
    return lead;
  }
  char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : (lead & 0x0F);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return lead;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // An overlong form (0xC1 0xA9 for 'i') is no character: it must not match.
  if ((length == 2 && cp < 0x80) || (length == 3 && cp < 0x800)) {
    ++i;
    return lead;
  }
  i += length;
  return cp;
}

// Whether a character of the stored text matches a (lower-case ASCII)
// character of a value ignoring case, by comparing upper-case forms and then
// the lower-case forms of those: besides ASCII case this lets dotless i and
// dotted capital I match 'i', and long s match 's'.
bool matchesIgnoringCase(char32_t c, char value) {
  if (c < 0x80) return lower(static_cast<char>(c)) == value;
  switch (c) {
    case 0x0131:  // dotless i
    case 0x0130:  // capital I with dot above
      return value == 'i';
    case 0x017F:  // long s
      return value == 's';
    case 0x212A:  // Kelvin sign
      return value == 'k';
    default:
      return false;
  }
}

bool equalsIgnoringCase(std::string_view value, std::string_view text) {
  std::size_t i = 0;
  for (char v : value) {
    if (i >= text.size() || !matchesIgnoringCase(nextCodePoint(text, i), v)) return false;
  }
  return i == text.size();
}

}  // namespace

std::string_view enumName(AccessTokenType entry) {
  return kTokenTypes.at(static_cast<std::size_t>(entry)).name;
}

std::string_view tokenTypeValue(AccessTokenType entry) {
  return kTokenTypes.at(static_cast<std::size_t>(entry)).value;
}

AccessTokenType accessTokenTypeFrom(std::string_view type) {
  for (AccessTokenType entry : values<AccessTokenType>()) {
    if (equalsIgnoringCase(tokenTypeValue(entry), type)) return entry;
  }
  throw NotImplementedFailure();
}

}  // namespace qor
