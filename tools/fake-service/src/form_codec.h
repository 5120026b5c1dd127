// Reading of form-encoded bodies and query strings ("a=1&b=x+y%21").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::fake {

using FormFields = std::vector<std::pair<std::string, std::string>>;

// The fields in their order, "+" read as a space and "%XX" as that byte. An empty text gives no
// field. Nothing when an escape is malformed.
std::optional<FormFields> decodeForm(std::string_view text);

// The value of the first field named `name`, if any.
std::optional<std::string> formValue(const FormFields& fields, std::string_view name);

}  // namespace qor::fake
