#pragma once

#include <cstddef>
#include <string_view>

#include "qor/json/json_value.h"

namespace qor::json {

// Objects and arrays nest at most this deep; the service's bodies need four.
inline constexpr int kMaxJsonDepth = 64;
// A document holds at most this many values (members and items included), which bounds the tree
// at about 25 MB whatever the input; the largest answer of the service holds a few thousand.
inline constexpr std::size_t kMaxJsonValues = std::size_t{1} << 18;

// Reads one JSON document from untrusted text into a tree in document order.
//
// Lenient where the service's bodies need it: keys and scalar values may go
// unquoted (a bare token runs up to whitespace or one of {}[],:"), and such a
// token is kept verbatim, so a number under a text key reads as its digits.
// Everything else is standard JSON: escapes, no trailing commas, nothing after
// the document. Bytes that are not valid UTF-8 read as U+FFFD, as do lone
// surrogate escapes, so every text in the tree is valid UTF-8.
//
// Runs in time and memory linear in the input, with recursion bounded by
// kMaxJsonDepth and the tree by kMaxJsonValues (each value costs about 100
// bytes plus its text beyond 15 bytes). Throws JsonDecodingException naming the offset; the message
// never quotes the input. Pure function, safe on any thread.
JsonValue readLenientJson(std::string_view text);

}  // namespace qor::json
