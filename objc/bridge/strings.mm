#import "bridge/strings.h"

#include <vector>

#include "bridge/utf16.h"

namespace qor::objc {

NSString* toObjc(std::string_view text) {
  NSString* valid = [[NSString alloc] initWithBytes:text.data()
                                             length:text.size()
                                           encoding:NSUTF8StringEncoding];
  if (valid != nil) return [valid autorelease];
  // Not valid UTF-8: keep every readable character rather than refuse the whole text.
  const std::u16string units = utf16FromUtf8(text);
  return [NSString stringWithCharacters:reinterpret_cast<const unichar*>(units.data())
                                 length:units.size()];
}

std::string toCpp(NSString* _Nullable text) {
  const NSUInteger length = [text length];
  if (length == 0) return {};
  std::u16string units(length, u'\0');
  [text getCharacters:reinterpret_cast<unichar*>(units.data()) range:NSMakeRange(0, length)];
  return utf8FromUtf16(units);
}

NSString* classNameOf(id _Nullable value) {
  return value == nil ? @"nil" : NSStringFromClass([value class]);
}

}  // namespace qor::objc
