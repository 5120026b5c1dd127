#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::http {

// Form fields in the order they go on the wire.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// Encodes `text` byte by byte over its UTF-8 form: ASCII letters, digits and "-", ".", "_", "~"
// stay, a space becomes "+", every other byte becomes "%" and two upper-case hex digits.
std::string formUrlEncode(std::string_view text);

// "k1=v1&k2=v2" with keys and values encoded as above; empty for no fields.
std::string encodeForm(const FormFields& fields);

// `url` with `key`=`value` (encoded as above) appended to its query, before any fragment.
std::string appendQueryParameter(std::string_view url, std::string_view key,
                                 std::string_view value);

}  // namespace qor::http
