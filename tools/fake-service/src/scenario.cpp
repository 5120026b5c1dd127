/*
 * Builds the canned faults that replace an endpoint's normal answer, gives endpoints their
 * printable names, and looks up headers of recorded requests. The named faults are shorthands that
 * end in Fault::raw, except for dropConnection, which sets its own kind.
 */
#include "qor/fake/scenario.h"

#include <algorithm>
#include <cctype>

#include "wire_bodies.h"

namespace qor::fake {

std::string_view endpointName(Endpoint endpoint) {
  switch (endpoint) {
    case Endpoint::kSsoLookup:
      return "SsoLookup";
    case Endpoint::kSsoClientRegistration:
      return "SsoClientRegistration";
    case Endpoint::kOauthToken:
      return "OauthToken";
    case Endpoint::kOauthRefresh:
      return "OauthRefresh";
    case Endpoint::kJwtToken:
      return "JwtToken";
    case Endpoint::kChildSubscriberToken:
      return "ChildSubscriberToken";
    case Endpoint::kJwtRefresh:
      return "JwtRefresh";
    case Endpoint::kUserProfile:
      return "UserProfile";
    case Endpoint::kUserPermissions:
      return "UserPermissions";
    case Endpoint::kFeatures:
      return "Features";
    case Endpoint::kFeedbackSetup:
      return "FeedbackSetup";
    case Endpoint::kSetupGeneral:
      return "SetupGeneral";
    case Endpoint::kSubsidiaries:
      return "Subsidiaries";
    case Endpoint::kRequestSetup:
      return "RequestSetup";
    case Endpoint::kUnknown:
      // Leaves the switch for the shared return, which also covers values outside the enumeration.
      break;
  }
  return "Unknown";
}

Fault Fault::errorDocument(int status, std::string errorCode, std::string message,
                           std::optional<std::vector<std::string>> errorCodes) {
  return raw(status, "application/json", wire::errorDocumentBody(errorCode, message, errorCodes));
}

// The internal code stands both as the single code and in the list, while the HTTP status is a
// plain 400.
Fault Fault::accountLocked() {
  return errorDocument(400, "40303", "The account is locked.", {{"40303"}});
}

Fault Fault::serverError(int status) { return raw(status, "text/plain", "Internal Server Error"); }

Fault Fault::htmlPage(int status) {
  return raw(status, "text/html",
             "<!DOCTYPE html><html><head><title>Bad Gateway</title></head>"
             "<body><h1>Bad Gateway</h1></body></html>");
}

Fault Fault::raw(int status, std::string contentType, std::string body) {
  return Fault{Kind::kAnswer, status, std::move(contentType), std::move(body)};
}

// The status and content type still reach the client, followed by a closed connection in place of
// the announced body.
Fault Fault::dropConnection() { return Fault{Kind::kDropConnection, 200, "application/json", ""}; }

// Gives every matching value in received order, so callers can reject a repeated header by the
// count.
std::vector<std::string> RecordedRequest::headerValues(std::string_view name) const {
  auto equalNoCase = [](std::string_view a, std::string_view b) {
    // The four-iterator form also compares lengths, so "Auth" does not match "Authorization". The
    // unsigned char parameters matter because std::tolower is undefined for negative values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
      return std::tolower(x) == std::tolower(y);
    });
  };
  std::vector<std::string> values;
  for (const auto& [key, value] : headers) {
    if (equalNoCase(key, name)) values.push_back(value);
  }
  return values;
}

}  // namespace qor::fake
