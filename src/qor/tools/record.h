/*
 * Walks a record's kFields tuple to compare, hash and print it, each time in the order the table
 * lists the fields. The record functions hand every field to valueEquals, valueHash or appendText,
 * which choose a branch by type at compile time and call back into the record functions for nested
 * records. QOR_RECORD adds the operators and members that forward to them.
 */
#pragma once

// Equality, hash and text form of plain record structs from one field table,
// so the declaration order lives in one place.
//
//   struct Dashboard {
//     int32_t id;
//     std::string name;
//     static constexpr std::string_view kTypeName = "Dashboard";
//     static constexpr auto kFields =
//         std::tuple{qor::field("id", &Dashboard::id), qor::field("name", &Dashboard::name)};
//     QOR_RECORD(Dashboard)
//   };
//
// Field values: integers, booleans, 32-bit floats (compared and hashed by bit
// pattern), std::string, enums (an ADL `enumName(E)` and their ordinal),
// std::vector and std::optional of those, and nested records. A field made with
// `secretField` shows kMask in the text form; equality and hash use the value.

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace qor {

inline constexpr std::string_view kMask = "****";

template <class T, class M>
struct Field {
  // Not owned: the text must outlive the table, as a string literal does.
  std::string_view name;
  M T::*member;
  bool secret;
};

template <class T, class M>
constexpr Field<T, M> field(std::string_view name, M T::*member) {
  return {name, member, false};
}

template <class T, class M>
constexpr Field<T, M> secretField(std::string_view name, M T::*member) {
  return {name, member, true};
}

// Asks only that both names exist. A member left out of kFields still compiles, but equality, hash
// and text then ignore it.
template <class T>
concept Record = requires {
  T::kFields;
  T::kTypeName;
};

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class E>
struct IsOptional<std::optional<E>> : std::true_type {};

// The platform's text hash: 31-fold over the bytes.
inline int32_t textHash(std::string_view text) {
  // Unsigned, so overflow wraps instead of being undefined. "ab" gives 31 * 97 + 98 = 3105.
  uint32_t h = 0;
  for (unsigned char c : text) h = 31u * h + c;
  return static_cast<int32_t>(h);
}

// "1500.0", "0.1", "-0.0", "NaN", "Infinity": decimal, at least one digit after the point.
inline std::string floatText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Without a precision, to_chars writes the shortest digits that read back as the same float.
  // Even the tiniest fractions need only about fifty characters in fixed form, so the buffer holds
  // them.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text(buffer, ec == std::errc() ? end : buffer);
  // Whole values come without a point: 1500 is written as "1500" and becomes "1500.0" here.
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

// Declared ahead because the record functions and these call each other.
template <class V>
bool valueEquals(const V& a, const V& b);
template <class V>
int32_t valueHash(const V& v);
template <class V>
void appendText(std::string& out, const V& v);

template <Record T>
bool recordEquals(const T& a, const T& b) {
  // The && fold stops at the first field that differs.
  return std::apply(
      [&](const auto&... f) { return (valueEquals(a.*(f.member), b.*(f.member)) && ...); },
      T::kFields);
}

template <Record T>
int32_t recordHash(const T& r) {
  uint32_t h = 0;
  // The comma fold runs left to right, so field order counts: integer fields 1 and 2 give 31 * 1 +
  // 2 = 33, while 2 and 1 give 63. Reordering kFields changes hashes and text.
  std::apply(
      [&](const auto&... f) {
        ((h = 31u * h + static_cast<uint32_t>(valueHash(r.*(f.member)))), ...);
      },
      T::kFields);
  return static_cast<int32_t>(h);
}

template <Record T>
std::string recordText(const T& r) {
  std::string out(T::kTypeName);
  out += '(';
  bool first = true;
  std::apply(
      [&](const auto&... f) {
        (
            [&] {
              if (!first) out += ", ";
              first = false;
              out += f.name;
              out += '=';
              // The value is never turned into text here, so an empty optional or a whole nested
              // record also shows just the mask.
              if (f.secret) {
                out += kMask;
              } else {
                appendText(out, r.*(f.member));
              }
            }(),
            ...);
      },
      T::kFields);
  out += ')';
  return out;
}

template <class V>
bool valueEquals(const V& a, const V& b) {
  if constexpr (std::is_same_v<V, float>) {
    // Comparing bits keeps equality in step with valueHash: a NaN equals a NaN of the same bits,
    // and 0.0 differs from -0.0, though == would say the opposite in both cases.
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
  } else if constexpr (Record<V>) {
    return recordEquals(a, b);
  } else if constexpr (IsVector<V>::value) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!valueEquals(a[i], b[i])) return false;
    }
    return true;
  } else if constexpr (IsOptional<V>::value) {
    if (a.has_value() != b.has_value()) return false;
    return !a.has_value() || valueEquals(*a, *b);
  } else {
    return a == b;
  }
}

template <class V>
int32_t valueHash(const V& v) {
  if constexpr (std::is_same_v<V, bool>) {
    return v ? 1 : 0;
  } else if constexpr (std::is_same_v<V, float>) {
    return std::bit_cast<int32_t>(v);
  } else if constexpr (std::is_enum_v<V>) {
    return static_cast<int32_t>(v);
  } else if constexpr (std::is_integral_v<V>) {
    // A 64-bit value keeps its low 32 bits, so 4294967301 hashes like 5; valueEquals still
    // compares the full width.
    return static_cast<int32_t>(v);
  } else if constexpr (std::is_same_v<V, std::string>) {
    return textHash(v);
  } else if constexpr (Record<V>) {
    return recordHash(v);
  } else if constexpr (IsVector<V>::value) {
    // Starting at 1 lets leading zeros count: an empty list hashes to 1 and a list holding one 0
    // to 31.
    uint32_t h = 1;
    for (const auto& e : v) h = 31u * h + static_cast<uint32_t>(valueHash(e));
    return static_cast<int32_t>(h);
  } else if constexpr (IsOptional<V>::value) {
    // An empty optional hashes like one holding 0, yet the two are not equal.
    return v ? valueHash(*v) : 0;
  } else {
    // The condition depends on V, so it fails only when an unsupported type reaches this branch,
    // not whenever the template is read.
    static_assert(sizeof(V) == 0, "no hash for this field type");
  }
}

template <class V>
void appendText(std::string& out, const V& v) {
  // bool is an integral type too, so it must be tested before the integral branch, or true would
  // print as 1.
  if constexpr (std::is_same_v<V, bool>) {
    out += v ? "true" : "false";
  } else if constexpr (std::is_same_v<V, float>) {
    out += floatText(v);
  } else if constexpr (std::is_enum_v<V>) {
    out += enumName(v);
  } else if constexpr (std::is_integral_v<V>) {
    out += std::to_string(v);
  } else if constexpr (std::is_same_v<V, std::string>) {
    // Added without quotes or escapes, so a string containing ", " looks like a field break; the
    // text is for reading, not for parsing back.
    out += v;
  } else if constexpr (Record<V>) {
    out += recordText(v);
  } else if constexpr (IsVector<V>::value) {
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i) out += ", ";
      appendText(out, v[i]);
    }
    out += ']';
  } else if constexpr (IsOptional<V>::value) {
    if (v) {
      appendText(out, *v);
    } else {
      out += "null";
    }
  } else {
    static_assert(sizeof(V) == 0, "no text form for this field type");
  }
}

}  // namespace qor

// Member functions every record gets from its field table.
#define QOR_RECORD(Type)                                                                     \
  friend bool operator==(const Type& a, const Type& b) { return ::qor::recordEquals(a, b); } \
  int32_t hash() const { return ::qor::recordHash(*this); }                                  \
  std::string toString() const { return ::qor::recordText(*this); }                          \
  friend std::ostream& operator<<(std::ostream& os, const Type& r) { return os << r.toString(); }
