#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#import "objc/encodings/type_encoding.h"
#import "qor_sdk.h"

// The library types and the conventions every class follows.

namespace {

using qor::objc::testing::Signature;

// A box: its factory and initializers (types after the result "@"), its accessor.
std::vector<Signature> box(const std::string& owner, const std::string& part,
                           const std::string& type, const std::string& accessor,
                           const std::vector<std::pair<std::string, std::string>>& extraInits) {
  std::vector<Signature> rows{
      {owner, "+numberWith" + part + ":", "@" + type},
      {owner, "initWith" + part + ":", "@" + type},
      {owner, accessor, type},
  };
  for (const auto& [selector, types] : extraInits) rows.push_back({owner, selector, types});
  return rows;
}

}  // namespace

TEST(ConventionsSignatures, MatchTheRule) {
  using qor::objc::testing::operator+;
  const std::pair<std::string, std::string> withInteger{"initWithInteger:", "@q"};
  const std::vector<Signature> table =
      std::vector<Signature>{
          {"Qor_sdkBase", "isEqual:", "c@"},
          {"Qor_sdkBase", "hash", "Q"},
          {"Qor_sdkBase", "description", "@"},
          {"Qor_sdkUnit", "+unit", "@"},
          {"Qor_sdkEnum", "name", "@"},
          {"Qor_sdkEnum", "ordinal", "i"},
          {"Qor_sdkEnum", "compareToOther:", "i@", "Qor_sdkComparable"},
          {"Qor_sdkArray", "+arrayWithSize:init:", "@i@"},
          {"Qor_sdkArray", "getIndex:", "@i"},
          {"Qor_sdkArray", "setIndex:value:", "vi@"},
          {"Qor_sdkArray", "size", "i"},
          {"Qor_sdkArray", "iterator", "@"},
          {"Qor_sdkArrayIterator", "hasNext", "c", "Qor_sdkIterator"},
          {"Qor_sdkArrayIterator", "next", "@", "Qor_sdkIterator"},
          {"Qor_sdkThrowable", "init", "@"},
          {"Qor_sdkThrowable", "initWithMessage:", "@@"},
          {"Qor_sdkThrowable", "initWithCause:", "@@"},
          {"Qor_sdkThrowable", "initWithMessage:cause:", "@@@"},
          {"Qor_sdkThrowable", "message", "@"},
          {"Qor_sdkThrowable", "cause", "@"},
          {"Qor_sdkThrowable", "getStackTrace", "@"},
          {"Qor_sdkThrowable", "printStackTrace", "v"},
          {"Qor_sdkThrowable", "description", "@"},
      } +
      box("Qor_sdkBoolean", "Bool", "c", "boolValue", {}) +
      box("Qor_sdkByte", "Char", "c", "charValue", {withInteger}) +
      box("Qor_sdkShort", "Short", "s", "shortValue", {withInteger}) +
      box("Qor_sdkInt", "Int", "i", "intValue", {withInteger}) +
      box("Qor_sdkLong", "LongLong", "q", "longLongValue", {withInteger}) +
      box("Qor_sdkUByte", "UnsignedChar", "C", "unsignedCharValue", {withInteger}) +
      box("Qor_sdkUShort", "UnsignedShort", "S", "unsignedShortValue", {withInteger}) +
      box("Qor_sdkUInt", "UnsignedInt", "I", "unsignedIntValue", {withInteger}) +
      box("Qor_sdkULong", "UnsignedLongLong", "Q", "unsignedLongLongValue", {withInteger}) +
      box("Qor_sdkFloat", "Float", "f", "floatValue", {withInteger, {"initWithDouble:", "@d"}}) +
      box("Qor_sdkDouble", "Double", "d", "doubleValue", {withInteger});
  qor::objc::testing::ExpectSignatures(table);
}
