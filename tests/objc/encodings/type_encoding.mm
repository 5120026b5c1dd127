#import "objc/encodings/type_encoding.h"

#import <Foundation/Foundation.h>
#include <objc/runtime.h>

#include <cctype>
#include <cstdlib>
#include <optional>

namespace qor::objc::testing {
namespace {

// Reads one type (with its qualifiers) off the front of `s`.
std::string takeType(std::string_view& s) {
  std::string type;
  while (!s.empty() && std::string_view("rnNoORV").find(s.front()) != std::string_view::npos) {
    type += s.front();
    s.remove_prefix(1);
  }
  if (s.empty()) return type;
  const char c = s.front();
  s.remove_prefix(1);
  type += c;
  if (c == '@') {
    if (!s.empty() && s.front() == '?') {
      type += '?';
      s.remove_prefix(1);
    } else if (!s.empty() && s.front() == '"') {
      const auto end = s.find('"', 1);
      s.remove_prefix(end == std::string_view::npos ? s.size() : end + 1);
    }
  } else if (c == '^') {
    type += takeType(s);
  } else if (c == '{' || c == '(' || c == '[') {
    const char close = c == '{' ? '}' : c == '(' ? ')' : ']';
    int depth = 1;
    while (!s.empty() && depth > 0) {
      if (s.front() == c) ++depth;
      if (s.front() == close) --depth;
      type += s.front();
      s.remove_prefix(1);
    }
  }
  return type;
}

void skipNumber(std::string_view& s) {
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  while (!s.empty() && std::isdigit(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
}

// The rule's spelling of a type: BOOL "c", a block "@".
std::string ruleType(std::string type) {
  if (type == "C") return "c";
  if (type == "@?") return "@";
  return type;
}

std::optional<int> ruleSize(const std::string& type) {
  if (type.empty()) return std::nullopt;
  std::string_view bare(type);
  while (!bare.empty() &&
         std::string_view("rnNoORV").find(bare.front()) != std::string_view::npos) {
    bare.remove_prefix(1);
  }
  if (bare.empty()) return std::nullopt;
  switch (bare.front()) {
    case 'v':
      return 0;
    case 'c':
    case 'C':
    case 'B':
      return 1;
    case 's':
    case 'S':
      return 2;
    case 'i':
    case 'I':
    case 'f':
      return 4;
    case 'l':
    case 'L':
    case 'q':
    case 'Q':
    case 'd':
    case '@':
    case '#':
    case ':':
    case '*':
    case '^':
      return 8;
    default:
      return std::nullopt;
  }
}

// Result type and argument types (receiver and selector included) -> the rule's encoding.
std::string encode(const std::string& result, const std::vector<std::string>& arguments) {
  int total = 0;
  std::string body;
  for (const std::string& argument : arguments) {
    const auto size = ruleSize(argument);
    if (!size) return "";
    body += ruleType(argument) + std::to_string(total);
    total += *size;
  }
  return ruleType(result) + std::to_string(total) + body;
}

bool implementedBySdk(Class cls, SEL selector) {
  for (Class c = cls; c != Nil; c = class_getSuperclass(c)) {
    unsigned count = 0;
    Method* methods = class_copyMethodList(c, &count);
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) {
      found = sel_isEqual(method_getName(methods[i]), selector);
    }
    std::free(methods);
    if (found) return std::string_view(class_getName(c)).substr(0, 7) == "Qor_sdk";
  }
  return false;
}

Protocol* adoptedProtocol(Class cls, const std::string& name) {
  for (Class c = cls; c != Nil; c = class_getSuperclass(c)) {
    unsigned count = 0;
    Protocol** protocols = class_copyProtocolList(c, &count);
    Protocol* found = nullptr;
    for (unsigned i = 0; i < count && found == nullptr; ++i) {
      if (name == protocol_getName(protocols[i])) found = protocols[i];
    }
    std::free(protocols);
    if (found != nullptr) return found;
  }
  return nullptr;
}

}  // namespace

std::string ruleEncoding(std::string_view types) {
  std::string result = takeType(types);
  std::vector<std::string> arguments{"@", ":"};
  while (!types.empty()) arguments.push_back(takeType(types));
  return encode(result, arguments);
}

std::string normalisedEncoding(std::string_view runtime) {
  std::string result = takeType(runtime);
  skipNumber(runtime);
  std::vector<std::string> arguments;
  while (!runtime.empty()) {
    arguments.push_back(takeType(runtime));
    skipNumber(runtime);
  }
  return encode(result, arguments);
}

::testing::AssertionResult MatchesRuntime(const Signature& row) {
  const std::string where = row.owner + " " + row.selector;
  Class cls = objc_getClass(row.owner.c_str());
  if (cls == Nil) return ::testing::AssertionFailure() << where << ": no such class";
  const bool classMethod = !row.selector.empty() && row.selector.front() == '+';
  const std::string name = classMethod ? row.selector.substr(1) : row.selector;
  SEL selector = sel_registerName(name.c_str());
  Class implementer = classMethod ? object_getClass(cls) : cls;

  const char* runtime = nullptr;
  if (!row.protocol.empty()) {
    Protocol* protocol = adoptedProtocol(cls, row.protocol);
    if (protocol == nullptr) {
      return ::testing::AssertionFailure() << where << ": does not adopt " << row.protocol;
    }
    runtime = protocol_getMethodDescription(protocol, selector, YES, !classMethod).types;
    if (runtime == nullptr) {
      return ::testing::AssertionFailure()
             << where << ": not a required method of " << row.protocol;
    }
  }
  Method method = class_getInstanceMethod(implementer, selector);
  if (method == nullptr) return ::testing::AssertionFailure() << where << ": missing";
  if (!implementedBySdk(implementer, selector)) {
    return ::testing::AssertionFailure() << where << ": only inherited from Foundation";
  }
  if (runtime == nullptr) runtime = method_getTypeEncoding(method);

  const std::string expected = ruleEncoding(row.types);
  const std::string actual = normalisedEncoding(runtime);
  if (expected.empty() || expected != actual) {
    return ::testing::AssertionFailure()
           << where << ": expected \"" << expected << "\" (from \"" << row.types
           << "\"), runtime \"" << runtime << "\" reads as \"" << actual << "\"";
  }
  return ::testing::AssertionSuccess();
}

void ExpectSignatures(const std::vector<Signature>& table) {
  for (const Signature& row : table) EXPECT_TRUE(MatchesRuntime(row));
}

std::string parameterSelector(std::string_view name, const std::vector<std::string>& parameters) {
  std::string selector(name);
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    std::string part = parameters[i];
    if (i == 0 && !part.empty()) {
      part.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(part.front())));
    }
    selector += part + ":";
  }
  return selector;
}

std::vector<Signature> dataClassSignatures(const std::string& owner,
                                           const std::vector<Property>& properties) {
  std::vector<std::string> names;
  std::string types;
  for (const auto& [name, type] : properties) {
    names.push_back(name);
    types += type;
  }
  std::vector<Signature> rows{
      {owner, parameterSelector("initWith", names), "@" + types},
      {owner, parameterSelector("doCopy", names), "@" + types},
      {owner, "isEqual:", "c@"},
      {owner, "hash", "Q"},
      {owner, "description", "@"},
  };
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const auto& [name, type] = properties[i];
    rows.push_back({owner, name == "description" ? "description_" : name, type});
    rows.push_back({owner, "component" + std::to_string(i + 1), type});
  }
  return rows;
}

std::vector<Signature> enumSignatures(const std::string& owner,
                                      const std::vector<std::string>& entryMethods) {
  std::vector<Signature> rows{{owner, "+values", "@"}};
  for (const std::string& method : entryMethods) rows.push_back({owner, "+" + method, "@"});
  return rows;
}

std::vector<Signature> operator+(std::vector<Signature> a, const std::vector<Signature>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace qor::objc::testing
