#pragma once

// Strings crossing the boundary by value: an NSString handed to the core is read into a UTF-8
// std::string, and a core string handed to the host becomes an immutable NSString with the same
// content. Neither direction fails (see utf16.h).

#import <Foundation/Foundation.h>

#include <string>
#include <string_view>

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

// A new immutable NSString (autoreleased).
NSString* toObjc(std::string_view text);

// The UTF-8 text of `text`; "" for nil.
std::string toCpp(NSString* _Nullable text);

// How a failure or exception message names a value it got: its class ("nil" for nil), never its
// text, which may hold a secret.
NSString* classNameOf(id _Nullable value);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
