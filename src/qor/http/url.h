#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qor::http {

// An absolute hierarchical URL ("scheme://[userinfo@]host[:port]/path?query#fragment"), split
// for the client's checks: scheme and host in lower case, IPv6 hosts without brackets.
// Nothing is decoded.
struct Url {
  std::string scheme;
  std::string userInfo;
  std::string host;
  std::optional<int> port;
  // Empty or starting with "/".
  std::string path;
  std::optional<std::string> query;
  std::optional<std::string> fragment;

  // Null for anything that is not an absolute URL with a host.
  static std::optional<Url> parse(std::string_view text);

  // The written port, else 443 for https and 80 for http, else -1.
  int effectivePort() const;
  // "scheme://host[:port]", the port only when written.
  std::string origin() const;
  bool sameOrigin(const Url& other) const;
  std::string toString() const;
};

// `reference` (absolute, scheme-relative, absolute-path, relative-path, query-only) resolved
// against `base`, as a browser resolves a Location header. Null when unreadable.
std::optional<Url> resolveUrl(const Url& base, std::string_view reference);

// "localhost", 127.0.0.0/8 and ::1 (also as an IPv4-mapped address).
bool isLoopbackHost(std::string_view host);

}  // namespace qor::http
