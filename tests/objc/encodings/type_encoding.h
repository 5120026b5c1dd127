#pragma once

// The type-encoding table harness: checks exported methods against the surface's encoding rule.
//
// The rule: BOOL is "c", a block "@", the receiver "@" and the selector ":" come first; sizes
// c 1, i 4, f 4, @ 8, : 8, Q 8 (and for the boxes s 2, q 8, d 8); offsets add up without
// promotion or alignment, and the number after the result type is the frame total:
// initWithId:name: is "@28@0:8i16@20". clang on GNUstep writes BOOL as "C" (BOOL is unsigned
// char there), a block as "@?" and aligns the offsets, so a runtime encoding is compared after
// normalising it by the same rule.
//
// A table row names a class (for a protocol row, a class adopting the protocol), a selector
// ("+name" for a class method) and the types in rule letters: the result, then each parameter,
// without the receiver and the selector ("@i@" for initWithId:name:). A row fails when the method
// is missing, is not implemented by an SDK class (only inherited from Foundation), or when its
// normalised encoding differs (a wrong type or order).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::objc::testing {

struct Signature {
  std::string owner;
  std::string selector;
  std::string types;
  std::string protocol = {};
};

// "@28@0:8i16@20" for "@i@".
std::string ruleEncoding(std::string_view types);

// The runtime's encoding rewritten by the rule; "" when it cannot be read.
std::string normalisedEncoding(std::string_view runtime);

::testing::AssertionResult MatchesRuntime(const Signature& row);

// Checks every row of a table.
void ExpectSignatures(const std::vector<Signature>& table);

// The naming rule for a member with parameters: `name`, the first parameter's name with its
// first letter in upper case and a colon, then each further name and a colon:
// ("initWith", {"id", "name"}) -> "initWithId:name:".
std::string parameterSelector(std::string_view name, const std::vector<std::string>& parameters);

// A property of a data class: its name and its type letter.
using Property = std::pair<std::string, std::string>;

// The rows every data class has: initializer, doCopy..., getters (a property named description
// is read with description_), component1..., isEqual:, hash and description.
std::vector<Signature> dataClassSignatures(const std::string& owner,
                                           const std::vector<Property>& properties);

// The rows of an enumeration: one "@" class method per entry, and values.
std::vector<Signature> enumSignatures(const std::string& owner,
                                      const std::vector<std::string>& entryMethods);

// Concatenates tables.
std::vector<Signature> operator+(std::vector<Signature> a, const std::vector<Signature>& b);

}  // namespace qor::objc::testing
