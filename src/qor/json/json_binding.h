#pragma once

// Binds records to JSON bodies from one table of elements per record type:
//
//   struct SsoRemote {
//     std::string sso;
//     static constexpr std::string_view kSerialName = "com.halvane.qorsdk...SsoRemote";
//     static constexpr auto kJsonElements = std::tuple{json::requiredKey("SSO", &SsoRemote::sso)};
//   };
//
//   auto body = json::decodeJson<SsoRemote>(text);   // throws SerializationException
//   std::string out = json::encodeJson(body);
//
// Reading follows the HTTP layer's lenient configuration: keys in any order,
// a later duplicate wins, undeclared keys are skipped, a nested record is read
// (and its required keys checked) when its key is met, and at the end of the
// object the first required key missing in declaration order is named.
// A std::optional member is nullable and reads JSON null as empty; any other
// field refuses null, a text field included. Inside a list of texts the
// lenient reader takes a bare null as the text "null", so one such element
// costs the body nothing; lists of numbers, booleans and records refuse it. Writing
// emits the keys in declaration order and leaves out optional keys whose
// value is null (defaults are not written); a required null is written as null.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "qor/json/json_path.h"
#include "qor/json/json_scalars.h"
#include "qor/json/json_value.h"
#include "qor/json/lenient_json_reader.h"
#include "qor/json/serialization_exception.h"
#include "qor/tools/record.h"

namespace qor::json {

template <class T, class M>
struct Element {
  std::string_view key;
  M T::*member;
  bool required;
  // Only for a required non-null text: JSON null reads as the empty text
  // instead of failing.
  bool nullAsEmptyText;
};

// The key must be present. A non-optional member refuses JSON null.
template <class T, class M>
constexpr Element<T, M> requiredKey(std::string_view key, M T::*member) {
  return {key, member, true, false};
}

// The key may be absent; the member is nullable and stays empty then.
template <class T, class M>
constexpr Element<T, M> optionalKey(std::string_view key, M T::*member) {
  static_assert(IsOptional<M>::value, "an optional key needs a nullable (std::optional) member");
  return {key, member, false, false};
}

// A required text whose JSON null reads as the empty text.
template <class T>
constexpr Element<T, std::string> requiredTextNullAsEmpty(std::string_view key,
                                                          std::string T::*member) {
  return {key, member, true, true};
}

template <class T>
concept JsonRecord = requires {
  T::kSerialName;
  T::kJsonElements;
};

namespace detail {

template <class A, class T, class B, class U>
constexpr bool sameMember(A T::*a, B U::*b) {
  if constexpr (std::is_same_v<A, B> && std::is_same_v<T, U>) {
    return a == b;
  } else {
    return false;
  }
}

}  // namespace detail

// Whether a record that also has a field table (record.h) lists the same members, in the same
// order, in its JSON element table, so the two lists cannot drift apart. Every read and write
// of a record checks it at compile time.
template <JsonRecord T>
constexpr bool elementsMatchFields() {
  if constexpr (!Record<T>) {
    return true;
  } else {
    constexpr std::size_t kCount = std::tuple_size_v<std::remove_cv_t<decltype(T::kFields)>>;
    if constexpr (kCount != std::tuple_size_v<std::remove_cv_t<decltype(T::kJsonElements)>>) {
      return false;
    } else {
      return []<std::size_t... I>(std::index_sequence<I...>) {
        return (detail::sameMember(std::get<I>(T::kFields).member,
                                   std::get<I>(T::kJsonElements).member) &&
                ...);
      }
      (std::make_index_sequence<kCount>{});
    }
  }
}

// What a record's reader and writer know of it: its serial name and, in
// element order, each key and whether it may be absent.
struct ElementDescriptor {
  std::string_view key;
  bool optional;
};
struct RecordDescriptor {
  std::string_view serialName;
  std::vector<ElementDescriptor> elements;
};

namespace detail {

using OrderedJson = nlohmann::ordered_json;

template <class V>
void decodeValue(const JsonValue& value, V& out, JsonPath& path);
template <class V>
OrderedJson encodeValue(const V& value);

template <class T>
constexpr std::size_t kElementCount =
    std::tuple_size_v<std::remove_cv_t<decltype(T::kJsonElements)>>;

template <class T, class M>
void decodeElement(const JsonValue& value, T& out, const Element<T, M>& element, JsonPath& path) {
  auto scope = path.key(element.key);
  if constexpr (std::is_same_v<M, std::string>) {
    // A text field that is null is absent in all but name, never the four letters "null".
    if (value.isNull()) {
      if (!element.nullAsEmptyText) failAt(path, "a text, not null");
      out.*(element.member) = std::string();
      return;
    }
  }
  M decoded{};
  decodeValue(value, decoded, path);
  out.*(element.member) = std::move(decoded);
}

template <class T, std::size_t... I>
bool decodeMember(const JsonValue& member, T& out, uint32_t& seen, JsonPath& path,
                  std::index_sequence<I...>) {
  return ((member.key == std::get<I>(T::kJsonElements).key
               ? (decodeElement(member, out, std::get<I>(T::kJsonElements), path),
                  seen |= (uint32_t{1} << I), true)
               : false) ||
          ...);
}

template <class T, std::size_t... I>
void checkRequired(uint32_t seen, std::index_sequence<I...>) {
  (
      [&] {
        const auto& element = std::get<I>(T::kJsonElements);
        if (element.required && !(seen & (uint32_t{1} << I))) {
          throw MissingFieldException(std::string(element.key));
        }
      }(),
      ...);
}

template <JsonRecord T>
void decodeRecord(const JsonValue& value, T& out, JsonPath& path) {
  constexpr std::size_t n = kElementCount<T>;
  static_assert(n <= 32, "the seen-mask holds 32 elements");
  static_assert(elementsMatchFields<T>(), "kJsonElements must list kFields' members in order");
  if (value.kind != JsonValue::Kind::kObject) failAt(path, "an object");
  uint32_t seen = 0;
  for (const JsonValue& member : value.children) {
    decodeMember(member, out, seen, path, std::make_index_sequence<n>{});
  }
  checkRequired<T>(seen, std::make_index_sequence<n>{});
}

template <class V>
void decodeValue(const JsonValue& value, V& out, JsonPath& path) {
  if constexpr (std::is_same_v<V, std::string>) {
    out = readText(value, path);
  } else if constexpr (std::is_same_v<V, bool>) {
    out = readBoolean(value, path);
  } else if constexpr (std::is_same_v<V, int32_t>) {
    out = readInt32(value, path);
  } else if constexpr (std::is_same_v<V, float>) {
    out = readFloat32(value, path);
  } else if constexpr (IsOptional<V>::value) {
    if (value.isNull()) {
      out.reset();
      return;
    }
    typename V::value_type decoded{};
    decodeValue(value, decoded, path);
    out = std::move(decoded);
  } else if constexpr (IsVector<V>::value) {
    if (value.kind != JsonValue::Kind::kArray) failAt(path, "an array");
    out.clear();
    out.reserve(value.children.size());
    for (std::size_t i = 0; i < value.children.size(); ++i) {
      auto scope = path.index(i);
      typename V::value_type decoded{};
      decodeValue(value.children[i], decoded, path);
      out.push_back(std::move(decoded));
    }
  } else if constexpr (JsonRecord<V>) {
    decodeRecord(value, out, path);
  } else {
    static_assert(sizeof(V) == 0, "no JSON reader for this type");
  }
}

template <class V>
OrderedJson encodeValue(const V& value) {
  if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, bool> ||
                std::is_same_v<V, int32_t>) {
    return OrderedJson(value);
  } else if constexpr (std::is_same_v<V, float>) {
    // Widening is exact, so the shortest double text reads back as the same float.
    return OrderedJson(static_cast<double>(value));
  } else if constexpr (IsOptional<V>::value) {
    return value ? encodeValue(*value) : OrderedJson(nullptr);
  } else if constexpr (IsVector<V>::value) {
    OrderedJson array = OrderedJson::array();
    for (const auto& item : value) array.push_back(encodeValue(item));
    return array;
  } else if constexpr (JsonRecord<V>) {
    static_assert(elementsMatchFields<V>(), "kJsonElements must list kFields' members in order");
    OrderedJson object = OrderedJson::object();
    std::apply(
        [&](const auto&... element) {
          (
              [&] {
                const auto& member = value.*(element.member);
                if constexpr (IsOptional<std::remove_cvref_t<decltype(member)>>::value) {
                  if (!element.required && !member) return;
                }
                object[std::string(element.key)] = encodeValue(member);
              }(),
              ...);
        },
        V::kJsonElements);
    return object;
  } else {
    static_assert(sizeof(V) == 0, "no JSON writer for this type");
  }
}

}  // namespace detail

// Reads `text` as a T: a record with a JSON element table, or a list of them.
// Throws MissingFieldException or JsonDecodingException (both
// SerializationException); no message quotes the input.
template <class T>
T decodeJson(std::string_view text) {
  const JsonValue root = readLenientJson(text);
  T out{};
  JsonPath path;
  detail::decodeValue(root, out, path);
  return out;
}

// Compact JSON of `value`, keys in declaration order, optional nulls left out.
// Never throws for text content: invalid UTF-8 is written as U+FFFD.
template <class T>
std::string encodeJson(const T& value) {
  return detail::encodeValue(value).dump(-1, ' ', false,
                                         nlohmann::ordered_json::error_handler_t::replace);
}

template <JsonRecord T>
RecordDescriptor describeJson() {
  RecordDescriptor descriptor{T::kSerialName, {}};
  std::apply(
      [&](const auto&... e) {
        (descriptor.elements.push_back({e.key, !e.required}), ...);
      },
      T::kJsonElements);
  return descriptor;
}

}  // namespace qor::json
