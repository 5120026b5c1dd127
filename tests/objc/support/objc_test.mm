#import "objc/support/objc_test.h"

#include <cctype>

namespace qor::objc::testing {

NSUInteger fold(std::initializer_list<int32_t> codes) {
  uint32_t h = 0;
  for (int32_t code : codes) h = 31u * h + static_cast<uint32_t>(code);
  return h;
}

int32_t textCode(NSString* text) {
  uint32_t h = 0;
  for (NSUInteger i = 0; i < [text length]; ++i) h = 31u * h + [text characterAtIndex:i];
  return static_cast<int32_t>(h);
}

NSException* raised(void (^body)(void)) {
  @try {
    body();
  } @catch (NSException* exception) {
    return exception;
  }
  return nil;
}

std::string str(NSString* text) { return text == nil ? "(nil)" : std::string([text UTF8String]); }

std::string lowerCamel(const std::string& entryName) {
  std::string out;
  bool first = true;
  bool wordStart = true;
  for (char c : entryName) {
    if (c == '_') {
      first = false;
      wordStart = true;
      continue;
    }
    const auto u = static_cast<unsigned char>(c);
    out += static_cast<char>(!first && wordStart ? std::toupper(u) : std::tolower(u));
    wordStart = false;
  }
  return out;
}

}  // namespace qor::objc::testing
