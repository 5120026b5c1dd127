#include "qor/http/log_masking.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "qor/http/form_url_encoding.h"
#include "qor/http/http_headers.h"
#include "qor/http/http_request.h"
#include "qor/http/http_response.h"
#include "qor/http/url.h"

namespace qor::http {

namespace {

constexpr std::array<std::string_view, 7> kSecretFields = {
    "password", "access_token",     "refresh_token", "code",
    "username", "ClientIdentifier", "InvitationKey"};

bool isSecretField(std::string_view name) {
  return std::find(kSecretFields.begin(), kSecretFields.end(), name) != kSecretFields.end();
}

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool isIdentifierChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '$';
}

size_t skipSpaces(std::string_view text, size_t i) {
  while (i < text.size() && isSpace(text[i])) ++i;
  return i;
}

// Index just past the string literal that opens at `i` (a quote), or text.size().
size_t endOfString(std::string_view text, size_t i) {
  char quote = text[i];
  for (++i; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == quote) {
      return i + 1;
    }
  }
  return text.size();
}

// Index just past the value that starts at `i`: a string literal or a bare token.
size_t endOfValue(std::string_view text, size_t i) {
  if (i < text.size() && (text[i] == '"' || text[i] == '\'')) return endOfString(text, i);
  while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' &&
         !isSpace(text[i])) {
    ++i;
  }
  return i;
}

// Calls `onValue(name, start, end)` for the value of each secret field of `json`, in order.
template <class OnValue>
void forEachSecretJsonValue(std::string_view json, OnValue onValue) {
  size_t i = 0;
  char lastSignificant = '\0';
  while (i < json.size()) {
    char c = json[i];
    std::string_view name;
    size_t nameEnd = i;
    if (c == '"' || c == '\'') {
      nameEnd = endOfString(json, i);
      if (nameEnd - i >= 2) name = json.substr(i + 1, nameEnd - i - 2);
    } else if (isIdentifierChar(c) && (lastSignificant == '{' || lastSignificant == ',')) {
      while (nameEnd < json.size() && isIdentifierChar(json[nameEnd])) ++nameEnd;
      name = json.substr(i, nameEnd - i);
    } else {
      if (!isSpace(c)) lastSignificant = c;
      ++i;
      continue;
    }
    auto colon = skipSpaces(json, nameEnd);
    if (colon < json.size() && json[colon] == ':' && isSecretField(name)) {
      auto valueStart = skipSpaces(json, colon + 1);
      auto valueEnd = endOfValue(json, valueStart);
      onValue(name, valueStart, valueEnd);
      i = valueEnd;
    } else {
      i = std::max(nameEnd, i + 1);
    }
    lastSignificant = '"';
  }
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A form value as plain text ("+" a space, "%XX" a byte); a malformed escape stays as it is.
std::string formDecode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
               hexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A JSON value's text without its quotes and with the common escapes undone.
std::string jsonUnquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')) {
    value = value.substr(1, value.size() - 2);
  }
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    out += value[i];
  }
  return out;
}

// The user name is masked in logs but is no secret of its own: masking each echo of a short
// name would mangle the texts around it.
bool isEchoedSecretField(std::string_view name) {
  return isSecretField(name) && name != "username";
}

}  // namespace

std::string maskHeaderValue(std::string_view name, std::string_view value) {
  if (headerNameEquals(name, "Authorization")) return std::string(kLogMask);
  // A redirect's target can carry what the request's URL carried (the SSO lookup's key).
  if (headerNameEquals(name, "Location") || headerNameEquals(name, "Content-Location")) {
    return maskUrl(value);
  }
  return std::string(value);
}

std::string maskForm(std::string_view form, bool maskKey) {
  std::string out;
  size_t start = 0;
  while (start <= form.size()) {
    auto end = std::min(form.find('&', start), form.size());
    auto pair = form.substr(start, end - start);
    auto eq = pair.find('=');
    auto name = pair.substr(0, eq);
    if (eq != std::string_view::npos && (isSecretField(name) || (maskKey && name == "key"))) {
      out += name;
      out += '=';
      out += kLogMask;
    } else {
      out += pair;
    }
    if (end == form.size()) break;
    out += '&';
    start = end + 1;
  }
  return out;
}

std::string maskJson(std::string_view json) {
  std::string out;
  size_t copied = 0;
  forEachSecretJsonValue(json, [&](std::string_view, size_t valueStart, size_t valueEnd) {
    out.append(json.substr(copied, valueStart - copied));
    out += '"';
    out += kLogMask;
    out += '"';
    copied = valueEnd;
  });
  out.append(json.substr(std::min(copied, json.size())));
  return out;
}

std::string maskBody(std::string_view body, std::string_view mediaType) {
  if (mediaType == kContentTypeForm) return maskForm(body, false);
  return maskJson(body);
}

std::string maskUrl(std::string_view url) {
  auto parsed = Url::parse(url);
  if (!parsed) {
    // Unreadable: keep only what precedes any query, user info or fragment could hide in.
    auto cut = url.find_first_of("?#@");
    return std::string(url.substr(0, cut)) + (cut == std::string_view::npos ? "" : "?***");
  }
  if (!parsed->userInfo.empty()) parsed->userInfo = kLogMask;
  if (parsed->query) parsed->query = maskForm(*parsed->query, true);
  if (parsed->fragment) parsed->fragment = maskForm(*parsed->fragment, true);
  return parsed->toString();
}

std::vector<std::string> secretValuesOf(const HttpRequest& request) {
  std::vector<std::string> values;
  auto add = [&](std::string value) {
    if (value.empty() || value == kLogMask) return;
    if (std::find(values.begin(), values.end(), value) == values.end()) {
      values.push_back(std::move(value));
    }
  };
  for (const auto& [name, value] : request.headers) {
    if (!headerNameEquals(name, "Authorization")) continue;
    add(value);
    if (auto space = value.find(' '); space != std::string::npos) add(value.substr(space + 1));
  }
  auto body = std::string_view(request.body);
  HttpResponse typed;
  typed.headers = request.headers;
  // The values of form text's fields that pass `isSecret`, as sent and decoded.
  auto addFormValues = [&](std::string_view form, auto isSecret) {
    size_t start = 0;
    while (start < form.size()) {
      auto end = std::min(form.find('&', start), form.size());
      auto pair = form.substr(start, end - start);
      auto eq = pair.find('=');
      if (eq != std::string_view::npos && isSecret(pair.substr(0, eq))) {
        add(std::string(pair.substr(eq + 1)));
        add(formDecode(pair.substr(eq + 1)));
      }
      start = end + 1;
    }
  };
  if (typed.mediaType() == kContentTypeForm) {
    addFormValues(body, isEchoedSecretField);
  } else {
    forEachSecretJsonValue(body, [&](std::string_view name, size_t valueStart, size_t valueEnd) {
      if (!isEchoedSecretField(name)) return;
      auto value = body.substr(valueStart, valueEnd - valueStart);
      add(jsonUnquote(value));
      if (value.size() >= 2 && value.front() == '"')
        add(std::string(value.substr(1, value.size() - 2)));
    });
  }
  // What maskUrl masks in the URL's query and fragment travels too (the SSO lookup's "key").
  if (auto url = Url::parse(request.url)) {
    auto isSecretInUrl = [](std::string_view name) {
      return isEchoedSecretField(name) || name == "key";
    };
    if (url->query) addFormValues(*url->query, isSecretInUrl);
    if (url->fragment) addFormValues(*url->fragment, isSecretInUrl);
  }
  // Forms of the plain values as an echo may carry them.
  for (size_t i = 0, n = values.size(); i < n; ++i) add(formUrlEncode(values[i]));
  // Longest first, so a value that holds another is masked whole.
  std::sort(values.begin(), values.end(),
            [](const auto& a, const auto& b) { return a.size() > b.size(); });
  return values;
}

std::vector<std::string> echoedSecretValuesOf(const HttpRequest& request) {
  constexpr std::size_t kShortestEcho = 6;
  auto secrets = secretValuesOf(request);
  std::erase_if(secrets, [](const std::string& secret) { return secret.size() < kShortestEcho; });
  return secrets;
}

std::string maskValues(std::string_view text, const std::vector<std::string>& secrets) {
  std::string out(text);
  for (const auto& secret : secrets) {
    if (secret.empty()) continue;
    for (auto at = out.find(secret); at != std::string::npos;
         at = out.find(secret, at + kLogMask.size())) {
      out.replace(at, secret.size(), kLogMask);
    }
  }
  return out;
}

}  // namespace qor::http
