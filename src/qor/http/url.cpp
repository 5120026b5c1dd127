/*
 * Splits absolute URLs into parts, writes them back as text, resolves references against a base
 * and recognises loopback hosts. Url::parse normalises scheme and host, which lets sameOrigin
 * compare plain strings; origin puts the IPv6 brackets back, and toString builds on it. resolveUrl
 * hands references with their own scheme or host to parse and merges the others into a copy of the
 * base.
 */
#include "qor/http/url.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace qor::http {

namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Length of a leading "scheme:" (without the colon), or 0.
size_t schemeLength(std::string_view text) {
  if (text.empty() || !std::isalpha(static_cast<unsigned char>(text[0]))) return 0;
  for (size_t i = 1; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == ':') return i;
    // A '/', '?' or '#' before the colon ends the search, so "a/b:c" counts as a relative path.
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

// Splits "path?query#fragment" into the URL's last three parts.
void splitPathQueryFragment(std::string_view rest, Url& url) {
  // The fragment is cut off first because it may itself contain '?': "/a#b?c" has the fragment
  // "b?c" and no query.
  auto hash = rest.find('#');
  if (hash != std::string_view::npos) {
    url.fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  auto question = rest.find('?');
  if (question != std::string_view::npos) {
    url.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }
  url.path = std::string(rest);
}

// Keeps a stack of segments from which ".." pops one, stopping at the root: "/a/b/../c" gives
// "/a/c", and "/a/b/.." gives "/a/".
std::string removeDotSegments(std::string_view path) {
  // `path` starts with "/".
  std::vector<std::string_view> kept;
  bool endsAsFolder = false;
  size_t pos = 1;
  while (true) {
    auto end = path.find('/', pos);
    bool last = end == std::string_view::npos;
    auto segment = path.substr(pos, last ? std::string_view::npos : end - pos);
    if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
      endsAsFolder = last;
    } else if (segment == ".") {
      endsAsFolder = last;
    } else {
      kept.push_back(segment);
      endsAsFolder = false;
    }
    if (last) break;
    pos = end + 1;
  }
  std::string out;
  for (auto segment : kept) {
    out.push_back('/');
    out += segment;
  }
  if (endsAsFolder || out.empty()) out.push_back('/');
  return out;
}

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
  if (std::any_of(text.begin(), text.end(),
                  [](unsigned char c) { return c <= 0x20 || c == 0x7F; })) {
    return std::nullopt;
  }
  auto schemeLen = schemeLength(text);
  if (schemeLen == 0 || text.substr(schemeLen, 3) != "://") return std::nullopt;
  Url url;
  url.scheme = lower(text.substr(0, schemeLen));
  auto rest = text.substr(schemeLen + 3);
  auto authorityEnd = rest.find_first_of("/?#");
  auto authority = rest.substr(0, authorityEnd);
  rest = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);

  // The last '@' ends the user info, so "a@b@h" has the host "h".
  auto at = authority.rfind('@');
  if (at != std::string_view::npos) {
    url.userInfo = std::string(authority.substr(0, at));
    authority = authority.substr(at + 1);
  }
  std::string_view portText;
  // Colons inside the brackets belong to the address; only text after ']' can hold a port.
  if (!authority.empty() && authority[0] == '[') {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    url.host = lower(authority.substr(1, close - 1));
    auto after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':') return std::nullopt;
      portText = after.substr(1);
    }
  } else {
    auto colon = authority.find(':');
    url.host = lower(authority.substr(0, colon));
    if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
  }
  if (url.host.empty()) return std::nullopt;
  // A colon with nothing after it, as in "h:", leaves the port unset.
  if (!portText.empty()) {
    // Five digits at most keep std::stoi within int; 99999 gets through here and fails the range
    // check below.
    if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(),
                                            [](unsigned char c) { return std::isdigit(c); })) {
      return std::nullopt;
    }
    int port = std::stoi(std::string(portText));
    if (port > 65535) return std::nullopt;
    url.port = port;
  }
  splitPathQueryFragment(rest, url);
  return url;
}

int Url::effectivePort() const {
  if (port) return *port;
  if (scheme == "https") return 443;
  if (scheme == "http") return 80;
  return -1;
}

std::string Url::origin() const {
  std::string out = scheme + "://";
  if (host.find(':') != std::string::npos) {
    out += "[" + host + "]";
  } else {
    out += host;
  }
  if (port) out += ":" + std::to_string(*port);
  return out;
}

bool Url::sameOrigin(const Url& other) const {
  return scheme == other.scheme && host == other.host && effectivePort() == other.effectivePort();
}

std::string Url::toString() const {
  std::string out = scheme + "://";
  if (!userInfo.empty()) out += userInfo + "@";
  out += origin().substr(scheme.size() + 3);
  out += path;
  if (query) out += "?" + *query;
  if (fragment) out += "#" + *fragment;
  return out;
}

std::optional<Url> resolveUrl(const Url& base, std::string_view reference) {
  if (schemeLength(reference) != 0) return Url::parse(reference);
  if (reference.substr(0, 2) == "//") return Url::parse(base.scheme + ":" + std::string(reference));
  // The merge below does not go through parse, so its character check is repeated here.
  if (std::any_of(reference.begin(), reference.end(),
                  [](unsigned char c) { return c <= 0x20 || c == 0x7F; })) {
    return std::nullopt;
  }
  Url url = base;
  // The base's fragment is not inherited, even by an empty reference.
  url.fragment.reset();
  if (reference.empty()) return url;
  Url parts;
  splitPathQueryFragment(reference, parts);
  url.fragment = parts.fragment;
  if (parts.path.empty()) {
    // "#x" keeps the base's query, while "?b" replaces it.
    if (parts.query) url.query = parts.query;
    return url;
  }
  // Once the reference has a path, the base's query is dropped even if the reference has none.
  url.query = parts.query;
  if (parts.path[0] == '/') {
    url.path = removeDotSegments(parts.path);
  } else {
    // Everything up to the last '/' is kept: base "/a/b" with "c" gives "/a/c".
    auto dir = base.path.substr(
        0, base.path.rfind('/') == std::string::npos ? 0 : base.path.rfind('/') + 1);
    if (dir.empty()) dir = "/";
    url.path = removeDotSegments(dir + parts.path);
  }
  return url;
}

bool isLoopbackHost(std::string_view host) {
  auto name = lower(host);
  if (name == "localhost") return true;
  in_addr v4{};
  // inet_pton takes only the full four-part form, so "127.1" is not recognised.
  if (inet_pton(AF_INET, name.c_str(), &v4) == 1) {
    return (ntohl(v4.s_addr) >> 24) == 127;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, name.c_str(), &v6) == 1) {
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
  }
  return false;
}

}  // namespace qor::http
