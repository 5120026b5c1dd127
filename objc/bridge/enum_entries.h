#pragma once

// The entries of an exported enumeration class, made from the C++ enum E: one object per C++
// entry, named (enumName) and numbered (ordinal) as that entry, made on first use and kept for the
// life of the process, so every crossing of an entry gives the same pointer. Thread-safe.
//
// `cls` is the enumeration class of E; every caller names the same class.

#import <Foundation/Foundation.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#import "base/qor_sdk_enum.h"
#import "bridge/array_private.h"
#import "bridge/base_private.h"
#import "bridge/strings.h"
#include "qor/tools/exceptions/enum_values.h"

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkEnum (QorPrivate)
- (instancetype)qor_initWithName:(NSString*)name ordinal:(int32_t)ordinal;
@end

namespace qor::objc {

template <class E>
NSArray* enumEntries(Class cls) {
  static NSArray* const entries = [cls] {
    NSMutableArray* made = [[NSMutableArray alloc] init];
    for (E value : values<E>()) {
      const std::string_view name = enumName(value);
      NSString* text = [[NSString alloc] initWithBytes:name.data()
                                                length:name.size()
                                              encoding:NSUTF8StringEncoding];
      id entry = [allocateInstance(cls) qor_initWithName:text ordinal:static_cast<int32_t>(value)];
      [made addObject:entry];
      [entry release];
      [text release];
    }
    return made;
  }();
  return entries;
}

// The entry object of `value`.
template <class E>
id enumEntry(Class cls, E value) {
  return [enumEntries<E>(cls) objectAtIndex:static_cast<std::size_t>(value)];
}

// The C++ entry of an entry object; NSInvalidArgumentException for nil or an object that is not
// an entry of `cls`.
template <class E>
E enumValue(Class cls, Qor_sdkEnum* _Nullable entry) {
  if (![entry isKindOfClass:cls]) {
    [NSException
         raise:NSInvalidArgumentException
        format:@"expected an entry of %@, got %@", NSStringFromClass(cls), classNameOf(entry)];
  }
  // An entry of `cls` is one of ours, so its ordinal is in range.
  return values<E>()[static_cast<std::size_t>([entry ordinal])];
}

// Every entry in ordinal order, in a new array (autoreleased).
template <class E>
Qor_sdkArray* enumValues(Class cls) {
  return [Qor_sdkArray qor_arrayWithObjects:enumEntries<E>(cls)];
}

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
