#pragma once

// Text, equality and hash of an arbitrary failure held as a std::exception_ptr
// (the `throwable` of the SDK's failure records). A qor::Failure answers with
// its own toString(), equals() and hash(); any other exception by its type
// name and what() and by identity.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace qor {

// "null" for none; a Failure's toString(); otherwise "<type name>: <what()>".
std::string failureText(const std::exception_ptr& failure);

// The failure's message: a Failure's message(), another std::exception's
// what() (none when empty), none for anything else or for no failure.
std::optional<std::string> failureMessage(const std::exception_ptr& failure);

// Both none, both Failures that equal each other, or the same object.
bool failureEquals(const std::exception_ptr& a, const std::exception_ptr& b);

// 0 for none, a Failure's hash(), otherwise a hash of the object's identity.
int32_t failureHash(const std::exception_ptr& failure);

}  // namespace qor
