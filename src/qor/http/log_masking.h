#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qor::http {

struct HttpRequest;

// What stands in a log line where a secret was.
inline constexpr std::string_view kLogMask = "***";

// The value of an Authorization header masked, the URL of a Location or Content-Location header
// masked as maskUrl does; other headers unchanged.
std::string maskHeaderValue(std::string_view name, std::string_view value);

// `url` with user info and the values of "key" and of the secret form fields (see maskForm) in
// its query and fragment masked.
std::string maskUrl(std::string_view url);

// The values of the fields "password", "access_token", "refresh_token", "code", "username",
// "ClientIdentifier" and "InvitationKey" masked: in form-encoded text when `mediaType` is the
// form type, otherwise in JSON text (quoted or unquoted keys). Everything else is unchanged.
std::string maskBody(std::string_view body, std::string_view mediaType);

// Form-encoded text ("a=1&b=2") with the secret fields masked; with `maskKey`, "key" too.
std::string maskForm(std::string_view form, bool maskKey);

// JSON text with the secret fields masked.
std::string maskJson(std::string_view json);

// The secret values `request` carries, for masking where an answer quotes them back (a service
// or proxy error page that echoes the request): each Authorization value, whole and without its
// scheme, the values of the secret fields of its body (those of maskBody but the user name,
// too short and plain to mask wherever it appears), and those of its URL's query and fragment
// that maskUrl masks (the SSO lookup's "key" among them, the user name again left out), each as
// sent, as plain text and form-encoded. Longest first; no empty value.
std::vector<std::string> secretValuesOf(const HttpRequest& request);

// Those of secretValuesOf long enough to be an echo, for masking what a failure shows of an
// answer's text. A shorter one may be the answer's own text (a password "40303" against the
// account-locked code 40303): masking it there would mangle the text and show where the secret
// occurs in it. Log lines mask every value of secretValuesOf.
std::vector<std::string> echoedSecretValuesOf(const HttpRequest& request);

// `text` with every occurrence of each of `secrets` masked, in the order given.
std::string maskValues(std::string_view text, const std::vector<std::string>& secrets);

}  // namespace qor::http
