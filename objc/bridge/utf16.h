#pragma once

// UTF-8 <-> UTF-16 for strings crossing between the C++ core (UTF-8 std::string) and NSString
// (UTF-16 code units). Both directions are total: an invalid sequence or a lone surrogate becomes
// U+FFFD, so no text is ever refused or cut short (embedded NULs included).

#include <string>
#include <string_view>

namespace qor::objc {

std::u16string utf16FromUtf8(std::string_view utf8);
std::string utf8FromUtf16(std::u16string_view utf16);

}  // namespace qor::objc
