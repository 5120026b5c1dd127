#pragma once

// Equality, hash and text of the exported value classes ("data classes"), written once. A class
// lists its constructor properties in declaration order (name, getter, kind) and forwards
// isEqual:, hash and description here with QOR_DATA_CLASS. Values are read through their getters,
// so a subclass that overrides a getter (a host exception overriding `throwable`) is honoured.
//
// - isEqual: YES for the same object; NO for nil or an object of another class; otherwise every
//   property equal.
// - hash: start at 0 and, per property, h = 31 * h + (property's code), in wrapping 32-bit
//   arithmetic, widened to NSUInteger by zero extension.
// - description: "Name(p1=v1, p2=v2)"; a masked property shows a mask instead of its value, while
//   equality and hash still use the value.
//
// Database rows (QOR_ROW_CLASS) have the same equality and hash, with a multi-line text (rowText).
//
// One value (valueEquals, valueHash, appendValueText; also for single-valued holders):
// - integers and Booleans by value, hash the value (a Boolean 1 or 0), text decimal or
//   "true"/"false";
// - floats by bit pattern (a NaN equals the same NaN, 0.0 differs from -0.0), hash the bit
//   pattern, text decimalText;
// - strings by content, hash s[0]*31^(n-1) + ... + s[n-1] over the UTF-16 code units, text as is;
// - lists element by element, hash 1 then 31 * h + element per element, text "[a, b]";
// - nil: equal only to nil, hash 0, text "null";
// - numbers in object form (NSNumber and the boxes) by the rules of their own type; other objects
//   (enumeration entries, exceptions, records) by their own isEqual:, hash and description.
//
// Thread: whichever thread may use the object.

#import <Foundation/Foundation.h>

#include <cstdint>
#include <vector>

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

enum class PropertyKind : uint8_t { kInt32, kBool, kFloat, kObject };

struct DataProperty {
  const char* name;
  SEL getter;
  PropertyKind kind;
  bool masked = false;
};

struct DataClassShape {
  const char* simpleName;
  std::vector<DataProperty> properties;
};

inline DataProperty int32Property(const char* name, SEL getter) {
  return {name, getter, PropertyKind::kInt32};
}
inline DataProperty boolProperty(const char* name, SEL getter) {
  return {name, getter, PropertyKind::kBool};
}
inline DataProperty floatProperty(const char* name, SEL getter) {
  return {name, getter, PropertyKind::kFloat};
}
inline DataProperty objectProperty(const char* name, SEL getter) {
  return {name, getter, PropertyKind::kObject};
}
// A secret (token): the text shows the mask.
inline DataProperty maskedProperty(const char* name, SEL getter) {
  return {name, getter, PropertyKind::kObject, true};
}

BOOL dataEquals(id object, id _Nullable other, const DataClassShape& shape);
NSUInteger dataHash(id object, const DataClassShape& shape);
NSString* dataText(id object, const DataClassShape& shape);
// The multi-line text of a database row: "Name [", then per property a line of two blanks,
// "name: " and the value (as in dataText), then "]"; lines joined by single line feeds.
NSString* rowText(id object, const DataClassShape& shape);

BOOL valueEquals(id _Nullable a, id _Nullable b);
int32_t valueHash(id _Nullable value);
void appendValueText(NSMutableString* out, id _Nullable value);

// The text hash over UTF-16 code units.
int32_t textHash(NSString* text);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END

// isEqual: and hash of a data class from its shape (an expression giving a
// const DataClassShape&).
#define QOR_DATA_EQUALITY(shape)                        \
  -(BOOL)isEqual : (id)other {                          \
    return ::qor::objc::dataEquals(self, other, shape); \
  }                                                     \
  -(NSUInteger)hash {                                   \
    return ::qor::objc::dataHash(self, shape);          \
  }

// isEqual:, hash and description of a data class.
#define QOR_DATA_CLASS(shape)                  \
  QOR_DATA_EQUALITY(shape)                     \
  -(NSString*)description {                    \
    return ::qor::objc::dataText(self, shape); \
  }

// isEqual: and hash of a data class, with the multi-line text of a database row.
#define QOR_ROW_CLASS(shape)                  \
  QOR_DATA_EQUALITY(shape)                    \
  -(NSString*)description {                   \
    return ::qor::objc::rowText(self, shape); \
  }
