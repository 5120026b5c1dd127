/*
 * Finds and removes entries in a header list by name. The lookups and the removal share
 * headerNameEquals, so all of them ignore letter case.
 */
#include "qor/http/http_headers.h"

#include <algorithm>
#include <cctype>

namespace qor::http {

bool headerNameEquals(std::string_view a, std::string_view b) {
  // The size check comes first because std::equal reads as many characters from b as a holds.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<std::string> findHeader(const HttpHeaders& headers, std::string_view name) {
  for (const auto& [n, v] : headers) {
    if (headerNameEquals(n, name)) return v;
  }
  return std::nullopt;
}

std::vector<std::string> findHeaders(const HttpHeaders& headers, std::string_view name) {
  std::vector<std::string> values;
  for (const auto& [n, v] : headers) {
    if (headerNameEquals(n, name)) values.push_back(v);
  }
  return values;
}

void removeHeader(HttpHeaders& headers, std::string_view name) {
  // Entries that stay keep their relative order.
  std::erase_if(headers, [&](const auto& header) { return headerNameEquals(header.first, name); });
}

}  // namespace qor::http
