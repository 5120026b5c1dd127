#pragma once

#include <string>
#include <vector>

namespace qor::json {

// One value of a JSON document as the lenient reader saw it. Objects keep their
// members in document order, duplicate keys included; scalars keep their
// literal text so that numbers can be range-checked and parsed exactly.
struct JsonValue {
  enum class Kind { kObject, kArray, kString, kLiteral };

  Kind kind = Kind::kLiteral;
  // kString: the unescaped text. kLiteral: the unquoted token as written
  // (42, -1.5e3, true, null, or any bare word the lenient reader accepts).
  std::string text;
  // kObject: the members, each carrying its key; kArray: the items.
  std::vector<JsonValue> children;
  // Set on the members of an object.
  std::string key;

  bool isNull() const { return kind == Kind::kLiteral && text == "null"; }
};

}  // namespace qor::json
