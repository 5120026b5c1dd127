/*
 * Parses JSON text by recursive descent over a single cursor, pos_, which the functions of one
 * Reader share. value() looks at the next character and hands over to object(), array(), quoted()
 * or bare(); the first two call value() again for what they contain. Each of them starts on the
 * first character of its piece and leaves the cursor just past the last. Failures report the
 * cursor's offset, so some paths move it back before they throw. Text passes through
 * appendRepaired() or appendUtf8() on its way into the tree, apart from simple escapes, which are
 * added directly.
 */
#include "qor/json/lenient_json_reader.h"

#include <cstdint>
#include <string>

#include "qor/json/serialization_exception.h"

namespace qor::json {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the valid UTF-8 sequence at `i`, or 0 when the byte there starts none.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
  // Plain char may be signed, and a byte such as 0xC2 would then compare as negative.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  if (b0 < 0x80) return 1;
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;   // no overlong forms
    if (b0 == 0xED) high = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  // Must come before the reads below: a sequence cut off by the end of `s` counts as invalid.
  if (i + length > s.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// Appends `s` with each byte that starts no valid UTF-8 sequence replaced by U+FFFD. Chunks
// end at ASCII bytes, which no valid multi-byte sequence contains, so none is cut in two.
void appendRepaired(std::string& out, std::string_view s) {
  std::size_t valid = 0;  // start of the valid run not appended yet
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8SequenceLength(s, i);
    if (n != 0) {
      i += n;
      continue;
    }
    out.append(s.substr(valid, i - valid));
    out += kReplacement;
    // Skips one byte only, so what follows is examined afresh: a lone E2 82 at the end gives two
    // replacements, not one.
    valid = ++i;
  }
  out.append(s.substr(valid));
}

// Expects a code point up to 0x10FFFF that is no surrogate, which escapedCodePoint() guarantees.
// U+20AC takes the third branch and becomes E2 82 AC.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isWhitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Characters that end a bare token.
bool isStructural(char c) {
  return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"';
}

// Good for one document() call, as the cursor and the value count are not reset. It only views the
// input, which must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  JsonValue document() {
    skipWhitespace();
    JsonValue root = value(0);
    skipWhitespace();
    if (pos_ != in_.size()) fail("expected the end of the document");
    return root;
  }

 private:
  [[noreturn]] void fail(std::string_view what) const {
    throw JsonDecodingException("Unexpected JSON token at offset " + std::to_string(pos_) + ": " +
                                std::string(what));
  }

  bool atEnd() const { return pos_ >= in_.size(); }
  char peek() const { return in_[pos_]; }

  void skipWhitespace() {
    while (!atEnd() && isWhitespace(peek())) ++pos_;
  }

  JsonValue value(int depth) {
    if (atEnd()) fail("unexpected end of the document");
    // Counted before the value is parsed, so containers count as well as scalars; keys do not.
    if (++values_ > kMaxJsonValues) fail("too many values");
    const char c = peek();
    if (c == '{' || c == '[') {
      // `depth` is the number of containers around this value, 0 for the root: the 64th nested one
      // still passes, the 65th fails. This keeps hostile input from exhausting the stack.
      if (depth >= kMaxJsonDepth) fail("objects and arrays nest too deep");
      return c == '{' ? object(depth + 1) : array(depth + 1);
    }
    JsonValue scalar;
    if (c == '"') {
      scalar.kind = JsonValue::Kind::kString;
      scalar.text = quoted();
    } else {
      scalar.kind = JsonValue::Kind::kLiteral;
      scalar.text = bare("expected a value");
    }
    return scalar;
  }

  JsonValue object(int depth) {
    JsonValue result;
    result.kind = JsonValue::Kind::kObject;
    ++pos_;  // '{'
    skipWhitespace();
    if (!atEnd() && peek() == '}') {
      ++pos_;
      return result;
    }
    while (true) {
      skipWhitespace();
      if (atEnd()) fail("unexpected end of the document");
      std::string key = peek() == '"' ? quoted() : bare("expected a key");
      skipWhitespace();
      if (atEnd() || peek() != ':') fail("expected ':'");
      ++pos_;
      skipWhitespace();
      result.children.push_back(value(depth));
      // The key is read before its value but can be stored only once the member exists. A repeated
      // key simply adds another member.
      result.children.back().key = std::move(key);
      skipWhitespace();
      if (atEnd()) fail("unexpected end of the document");
      if (peek() == ',') {
        // After a comma a key must follow: in {"a":1,} the next round meets '}', where bare()
        // finds an empty token and fails.
        ++pos_;
        continue;
      }
      if (peek() == '}') {
        ++pos_;
        // Growth by push_back can leave spare capacity, which would otherwise stay with the tree
        // for its whole life.
        result.children.shrink_to_fit();
        return result;
      }
      fail("expected ',' or '}'");
    }
  }

  JsonValue array(int depth) {
    JsonValue result;
    result.kind = JsonValue::Kind::kArray;
    ++pos_;  // '['
    skipWhitespace();
    if (!atEnd() && peek() == ']') {
      ++pos_;
      return result;
    }
    while (true) {
      skipWhitespace();
      // A ']' right after a comma reaches bare() through value() and fails as a missing value.
      result.children.push_back(value(depth));
      skipWhitespace();
      if (atEnd()) fail("unexpected end of the document");
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      if (peek() == ']') {
        ++pos_;
        result.children.shrink_to_fit();
        return result;
      }
      fail("expected ',' or ']'");
    }
  }

  // A bare token: everything up to whitespace or a structural character.
  std::string bare(std::string_view expectation) {
    const std::size_t start = pos_;
    while (!atEnd() && !isWhitespace(peek()) && !isStructural(peek())) ++pos_;
    // An empty token means that a structural character stands here.
    if (pos_ == start) fail(expectation);
    std::string token;
    appendRepaired(token, in_.substr(start, pos_ - start));
    return token;
  }

  uint32_t hex4() {
    // The cursor never passes the end, so this unsigned subtraction cannot wrap.
    if (in_.size() - pos_ < 4) fail("unterminated escape");
    uint32_t v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = in_[pos_++];
      v <<= 4;
      if (c >= '0' && c <= '9') {
        v |= static_cast<uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        v |= static_cast<uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        v |= static_cast<uint32_t>(c - 'A' + 10);
      } else {
        // Back onto the offending character, so that the reported offset names it.
        --pos_;
        fail("invalid escape");
      }
    }
    return v;
  }

  // Copies the text between the quotes chunk by chunk, each running up to the next quote or
  // backslash, and decodes the escapes in between.
  std::string quoted() {
    const std::size_t opening = pos_++;
    std::string out;
    while (true) {
      const std::size_t stop = in_.find_first_of("\"\\", pos_);
      if (stop == std::string_view::npos) {
        // Reports where the string began, since the missing quote has no offset of its own.
        pos_ = opening;
        fail("unterminated string");
      }
      appendRepaired(out, in_.substr(pos_, stop - pos_));
      pos_ = stop + 1;
      if (in_[stop] == '"') return out;
      if (atEnd()) fail("unterminated escape");
      const char e = in_[pos_++];
      switch (e) {
        case '"':
        case '\\':
        case '/':
          out += e;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u':
          appendUtf8(out, escapedCodePoint());
          break;
        default:
          --pos_;
          fail("invalid escape");
      }
    }
  }

  // After "\u": one code point; a surrogate without its partner reads as U+FFFD.
  uint32_t escapedCodePoint() {
    const uint32_t first = hex4();
    if (first < 0xD800 || first > 0xDFFF) return first;
    // A low surrogate cannot come first, so it has no partner.
    if (first >= 0xDC00) return 0xFFFD;
    // A partner takes six characters, a backslash, 'u' and four digits.
    if (in_.size() - pos_ >= 6 && in_[pos_] == '\\' && in_[pos_ + 1] == 'u') {
      const std::size_t mark = pos_;
      pos_ += 2;
      const uint32_t second = hex4();
      if (second >= 0xDC00 && second <= 0xDFFF) {
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
      }
      // D83D followed by an escaped 0041 thus reads as U+FFFD and then "A".
      pos_ = mark;  // not a partner: read it as an escape of its own
    }
    return 0xFFFD;
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  // Runs over the whole document, not per container.
  std::size_t values_ = 0;
};

}  // namespace

JsonValue readLenientJson(std::string_view text) {
  // Invalid UTF-8 is repaired in the texts read out, not in a copy of the input, so failure
  // offsets count the input's own bytes.
  return Reader(text).document();
}

}  // namespace qor::json
