/*
 * Builds form bodies and query strings on one byte encoder, formUrlEncode, applied to each key and
 * value separately so that the joining = and & stay literal.
 */
#include "qor/http/form_url_encoding.h"

namespace qor::http {

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string formUrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Worst case, each byte becomes three characters, so the loop never reallocates.
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // Unsigned, so bytes from 0x80 up still index kHex within 0 to 15: 0xE9 gives %E9.
    auto c = static_cast<unsigned char>(ch);
    if (isUnreserved(c)) {
      out.push_back(ch);
    } else if (c == ' ') {
      out.push_back('+');
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

std::string encodeForm(const FormFields& fields) {
  std::string out;
  for (const auto& [key, value] : fields) {
    // Even an empty first pair leaves = in out, so this test holds.
    if (!out.empty()) out.push_back('&');
    out += formUrlEncode(key);
    out.push_back('=');
    out += formUrlEncode(value);
  }
  return out;
}

std::string appendQueryParameter(std::string_view url, std::string_view key,
                                 std::string_view value) {
  auto hash = url.find('#');
  auto base = url.substr(0, hash);
  std::string out(base);
  auto query = base.find('?');
  // /p?a=1#x with k=v becomes /p?a=1&k=v#x; a trailing ? or & gets no second separator.
  if (query == std::string_view::npos) {
    out.push_back('?');
  } else if (query + 1 < base.size() && base.back() != '&') {
    out.push_back('&');
  }
  out += formUrlEncode(key);
  out.push_back('=');
  out += formUrlEncode(value);
  if (hash != std::string_view::npos) out += url.substr(hash);
  return out;
}

}  // namespace qor::http
