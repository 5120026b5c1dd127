/*
 * Splits form text into pairs at "&" and the first "=", then decodes key and value separately.
 * Splitting comes first, so an encoded "%26" or "%3D" stays data. One malformed escape rejects the
 * whole text.
 */
#include "form_codec.h"

namespace qor::fake {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> decodeComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      // Two digits must follow: "%21" has size 3 and passes with i = 0, while "%2" fails.
      if (i + 2 >= text.size()) return std::nullopt;
      int high = hexValue(text[i + 1]);
      int low = hexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      // For "%21" this is 2 * 16 + 1 = 33, the byte "!".
      out.push_back(static_cast<char>(high * 16 + low));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::optional<FormFields> decodeForm(std::string_view text) {
  FormFields fields;
  if (text.empty()) return fields;
  size_t start = 0;
  // "<=" lets a trailing "&" give one last field with empty key and value.
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view pair = text.substr(start, end - start);
    size_t eq = pair.find('=');
    std::string_view rawKey = eq == std::string_view::npos ? pair : pair.substr(0, eq);
    // "a=b=c" gives the value "b=c"; a pair without "=" gets an empty value.
    std::string_view rawValue = eq == std::string_view::npos ? "" : pair.substr(eq + 1);
    auto key = decodeComponent(rawKey);
    auto value = decodeComponent(rawValue);
    if (!key || !value) return std::nullopt;
    fields.emplace_back(std::move(*key), std::move(*value));
    start = end + 1;
  }
  return fields;
}

std::optional<std::string> formValue(const FormFields& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return std::nullopt;
}

}  // namespace qor::fake
