#include "qor/http/log_masking.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "qor/http/http_headers.h"
#include "qor/http/http_request.h"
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
      out.append(json.substr(copied, valueStart - copied));
      out += '"';
      out += kLogMask;
      out += '"';
      copied = valueEnd;
      i = valueEnd;
      lastSignificant = '"';
    } else {
      i = std::max(nameEnd, i + 1);
      lastSignificant = '"';
    }
  }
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

}  // namespace qor::http
