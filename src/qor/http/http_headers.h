#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::http {

// Header lines in the order they are sent or were received. A name may repeat; each entry is
// sent as its own line. Names compare without regard to letter case.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

bool headerNameEquals(std::string_view a, std::string_view b);
// The first value under `name`.
std::optional<std::string> findHeader(const HttpHeaders& headers, std::string_view name);
// Every value under `name`, in order.
std::vector<std::string> findHeaders(const HttpHeaders& headers, std::string_view name);
// Removes every value under `name`.
void removeHeader(HttpHeaders& headers, std::string_view name);

}  // namespace qor::http
