#import "bridge/data_class.h"

#include <objc/message.h>
#include <objc/runtime.h>

#include <bit>
#include <string>

#import "base/qor_sdk_number.h"
#import "bridge/base_private.h"
#include "bridge/decimal_text.h"
#import "bridge/strings.h"
#include "qor/tools/record.h"

namespace qor::objc {
namespace {

template <class R>
R read(id object, SEL getter) {
  return reinterpret_cast<R (*)(id, SEL)>(objc_msg_lookup(object, getter))(object, getter);
}

BOOL numbersEqual(NSNumber* a, NSNumber* b) {
  const char* typeA = [a objCType];
  const char* typeB = [b objCType];
  if (typeA[0] == typeB[0] && typeA[0] == 'f') {
    return std::bit_cast<uint32_t>([a floatValue]) == std::bit_cast<uint32_t>([b floatValue]);
  }
  if (typeA[0] == typeB[0] && typeA[0] == 'd') {
    return std::bit_cast<uint64_t>([a doubleValue]) == std::bit_cast<uint64_t>([b doubleValue]);
  }
  return [a isEqualToNumber:b];
}

int32_t wideHash(uint64_t bits) {
  return static_cast<int32_t>(static_cast<uint32_t>(bits ^ (bits >> 32)));
}

int32_t numberHash(NSNumber* number) {
  switch ([number objCType][0]) {
    case 'f':
      return std::bit_cast<int32_t>([number floatValue]);
    case 'd':
      return wideHash(std::bit_cast<uint64_t>([number doubleValue]));
    case 'q':
    case 'l':
      return wideHash(static_cast<uint64_t>([number longLongValue]));
    case 'Q':
    case 'L':
      return wideHash([number unsignedLongLongValue]);
    default:
      return static_cast<int32_t>([number longLongValue]);
  }
}

void appendNumberText(NSMutableString* out, NSNumber* number) {
  if ([number isKindOfClass:[Qor_sdkBoolean class]]) {
    [out appendString:[number boolValue] ? @"true" : @"false"];
  } else if ([number objCType][0] == 'f') {
    [out appendString:toObjc(decimalText([number floatValue]))];
  } else if ([number objCType][0] == 'd') {
    [out appendString:toObjc(decimalText([number doubleValue]))];
  } else {
    [out appendString:[number stringValue]];
  }
}

int32_t propertyHash(id object, const DataProperty& property) {
  switch (property.kind) {
    case PropertyKind::kInt32:
      return read<int32_t>(object, property.getter);
    case PropertyKind::kBool:
      return read<BOOL>(object, property.getter) ? 1 : 0;
    case PropertyKind::kFloat:
      return std::bit_cast<int32_t>(read<float>(object, property.getter));
    case PropertyKind::kObject:
      return valueHash(read<id>(object, property.getter));
  }
  return 0;
}

BOOL propertyEquals(id a, id b, const DataProperty& property) {
  switch (property.kind) {
    case PropertyKind::kInt32:
      return read<int32_t>(a, property.getter) == read<int32_t>(b, property.getter);
    case PropertyKind::kBool:
      return (read<BOOL>(a, property.getter) != 0) == (read<BOOL>(b, property.getter) != 0);
    case PropertyKind::kFloat:
      return std::bit_cast<uint32_t>(read<float>(a, property.getter)) ==
             std::bit_cast<uint32_t>(read<float>(b, property.getter));
    case PropertyKind::kObject:
      return valueEquals(read<id>(a, property.getter), read<id>(b, property.getter));
  }
  return NO;
}

void appendPropertyText(NSMutableString* out, id object, const DataProperty& property) {
  if (property.masked) {
    [out appendString:toObjc(kMask)];
    return;
  }
  switch (property.kind) {
    case PropertyKind::kInt32:
      [out appendFormat:@"%d", read<int32_t>(object, property.getter)];
      break;
    case PropertyKind::kBool:
      [out appendString:read<BOOL>(object, property.getter) ? @"true" : @"false"];
      break;
    case PropertyKind::kFloat:
      [out appendString:toObjc(decimalText(read<float>(object, property.getter)))];
      break;
    case PropertyKind::kObject:
      appendValueText(out, read<id>(object, property.getter));
      break;
  }
}

}  // namespace

BOOL dataEquals(id object, id _Nullable other, const DataClassShape& shape) {
  if (object == other) return YES;
  if (other == nil || [other class] != [object class]) return NO;
  for (const DataProperty& property : shape.properties) {
    if (!propertyEquals(object, other, property)) return NO;
  }
  return YES;
}

NSUInteger dataHash(id object, const DataClassShape& shape) {
  uint32_t hash = 0;
  for (const DataProperty& property : shape.properties) {
    hash = 31u * hash + static_cast<uint32_t>(propertyHash(object, property));
  }
  return hash;
}

NSString* dataText(id object, const DataClassShape& shape) {
  NSMutableString* out = [NSMutableString stringWithUTF8String:shape.simpleName];
  [out appendString:@"("];
  bool first = true;
  for (const DataProperty& property : shape.properties) {
    if (!first) [out appendString:@", "];
    first = false;
    [out appendFormat:@"%s=", property.name];
    appendPropertyText(out, object, property);
  }
  [out appendString:@")"];
  return out;
}

NSString* rowText(id object, const DataClassShape& shape) {
  NSMutableString* out = [NSMutableString stringWithUTF8String:shape.simpleName];
  [out appendString:@" ["];
  for (const DataProperty& property : shape.properties) {
    [out appendFormat:@"\n  %s: ", property.name];
    appendPropertyText(out, object, property);
  }
  [out appendString:@"\n]"];
  return out;
}

BOOL valueEquals(id _Nullable a, id _Nullable b) {
  if (a == b) return YES;
  if (a == nil || b == nil) return NO;
  if ([a isKindOfClass:[NSString class]] && [b isKindOfClass:[NSString class]]) {
    return [a isEqualToString:b];
  }
  if ([a isKindOfClass:[NSArray class]] && [b isKindOfClass:[NSArray class]]) {
    NSArray* left = a;
    NSArray* right = b;
    if ([left count] != [right count]) return NO;
    for (NSUInteger i = 0; i < [left count]; ++i) {
      if (!valueEquals([left objectAtIndex:i], [right objectAtIndex:i])) return NO;
    }
    return YES;
  }
  if ([a isKindOfClass:[NSNumber class]] && [b isKindOfClass:[NSNumber class]]) {
    return numbersEqual(a, b);
  }
  return [a isEqual:b];
}

int32_t valueHash(id _Nullable value) {
  if (value == nil) return 0;
  if ([value isKindOfClass:[NSString class]]) return textHash(value);
  if ([value isKindOfClass:[NSArray class]]) {
    uint32_t hash = 1;
    for (id element in static_cast<NSArray*>(value)) {
      hash = 31u * hash + static_cast<uint32_t>(valueHash(element));
    }
    return static_cast<int32_t>(hash);
  }
  if ([value isKindOfClass:[NSNumber class]]) return numberHash(value);
  return narrowHash([value hash]);
}

void appendValueText(NSMutableString* out, id _Nullable value) {
  if (value == nil) {
    [out appendString:@"null"];
  } else if ([value isKindOfClass:[NSString class]]) {
    [out appendString:value];
  } else if ([value isKindOfClass:[NSArray class]]) {
    [out appendString:@"["];
    bool first = true;
    for (id element in static_cast<NSArray*>(value)) {
      if (!first) [out appendString:@", "];
      first = false;
      appendValueText(out, element);
    }
    [out appendString:@"]"];
  } else if ([value isKindOfClass:[NSNumber class]]) {
    appendNumberText(out, value);
  } else {
    [out appendString:[value description]];
  }
}

int32_t textHash(NSString* text) {
  const NSUInteger length = [text length];
  if (length == 0) return 0;
  std::u16string units(length, u'\0');
  [text getCharacters:reinterpret_cast<unichar*>(units.data()) range:NSMakeRange(0, length)];
  uint32_t hash = 0;
  for (char16_t unit : units) hash = 31u * hash + unit;
  return static_cast<int32_t>(hash);
}

}  // namespace qor::objc
