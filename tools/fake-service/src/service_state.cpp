/*
 * Decides the answer to each request. handle() classifies and records it, then returns an injected
 * fault if the endpoint has one, or dispatches to a handler. Handlers check the method,
 * credentials and body before they look up users or change state, and the first failed check
 * decides the error. Successful sign-ins and refreshes end in tokensFor, which issues the tokens;
 * the signed-in endpoints find their user through the bearer token's grant. Nothing here locks:
 * FakeService::Impl calls in with its mutex held.
 */
#include "service_state.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "form_codec.h"
#include "wire_bodies.h"

namespace qor::fake {
namespace {

using Json = nlohmann::json;

// These three prefixes end in "/", so that segmentsAfter starts right at the ids.
constexpr std::string_view kFeedbackSetup = "/authorized/dashboardsettings/feedbacksetup/";
constexpr std::string_view kSetupGeneral = "/authorized/dashboardsettings/setupgeneral/";
constexpr std::string_view kRequestSetup = "/authorized/dashboardsettings/requestsetup/";

// Internal codes of the service's error documents.
constexpr const char* kDataNotFound = "502";
constexpr const char* kBadRequest = "503";
// Used with status 401, and also with status 400 when expired tokens are set to be answered that
// way.
constexpr const char* kUnauthorized = "504";

// The code is written twice into the body: as the single code and as the one element of the code
// list.
Answer errorAnswer(int status, const std::string& code, const std::string& message) {
  return {status, "application/json", wire::errorDocumentBody(code, message, {{code}}), false};
}

Answer badRequest(const std::string& message) { return errorAnswer(400, kBadRequest, message); }

Answer notFound(const std::string& message) { return errorAnswer(404, kDataNotFound, message); }

Answer unauthorized() {
  return errorAnswer(401, kUnauthorized, "Authorization has been denied for this request.");
}

Answer methodNotAllowed() { return {405, "text/plain", "Method Not Allowed", false}; }

Answer ok(std::string body) { return {200, "application/json", std::move(body), false}; }

// A text shorter than the prefix is compared whole and gives false; substr from 0 cannot throw.
bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The media type of the request, lower case and without parameters.
std::string mediaType(const RecordedRequest& request) {
  // "Application/JSON; charset=utf-8" becomes "application/json". Without the header the result is
  // empty, which matches neither accepted type and ends in a 400.
  auto values = request.headerValues("Content-Type");
  if (values.empty()) return {};
  std::string type = values.front().substr(0, values.front().find(';'));
  type.erase(
      std::remove_if(type.begin(), type.end(), [](unsigned char c) { return std::isspace(c); }),
      type.end());
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return type;
}

bool isJson(const RecordedRequest& request) { return mediaType(request) == "application/json"; }

bool isForm(const RecordedRequest& request) {
  return mediaType(request) == "application/x-www-form-urlencoded";
}

std::optional<Json> jsonObject(const std::string& body) {
  // With exceptions switched off, a syntax error gives a discarded value. Arrays, strings and
  // numbers are refused as well, so callers can look up members without checking the kind.
  Json json = Json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

// A member of another kind counts as absent, so handlers have one error path for both.
std::optional<std::string> stringMember(const Json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// The whole text must be one number in range: "7" and "-7" pass, while "", "7x", " 7", "+7" and
// overflowing digits give nothing.
std::optional<int> parseInt(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// The path segments after `prefix`, split at "/".
std::vector<std::string_view> segmentsAfter(std::string_view path, std::string_view prefix) {
  std::vector<std::string_view> segments;
  std::string_view rest = path.substr(prefix.size());
  while (true) {
    size_t slash = rest.find('/');
    segments.push_back(rest.substr(0, slash));
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  return segments;
}

// The token of the one "Authorization: Bearer <token>" header; nothing when absent, repeated or
// of another scheme.
std::optional<std::string> bearerToken(const RecordedRequest& request) {
  auto values = request.headerValues("Authorization");
  // Two Authorization headers are refused rather than choosing one.
  if (values.size() != 1) return std::nullopt;
  std::string prefix = std::string(TokenRegistry::kTokenType) + " ";
  if (!startsWith(values.front(), prefix)) return std::nullopt;
  std::string token = values.front().substr(prefix.size());
  if (token.empty()) return std::nullopt;
  return token;
}

}  // namespace

// The host's client token is random per run until a scenario sets it.
ServiceState::ServiceState() { clientToken = tokens_.randomSecret(); }

// Looks at path and body but not at method or credentials, so a request that a handler later
// refuses still counts for its endpoint.
Endpoint ServiceState::classify(const RecordedRequest& request) const {
  const std::string& path = request.path;
  if (path == "/unauth/saml/idpConfig") return Endpoint::kSsoLookup;
  if (path == "/authorized/sso/clients/register") return Endpoint::kSsoClientRegistration;
  if (path == "/authorization/oauth/token") {
    auto fields = decodeForm(request.body);
    // Two endpoints share this path, and the grant type separates them. A body that cannot be
    // decoded counts as kOauthToken, and oauthToken then refuses it.
    bool refresh = fields && formValue(*fields, "grant_type") == "refresh_token";
    return refresh ? Endpoint::kOauthRefresh : Endpoint::kOauthToken;
  }
  if (path == "/authorization/jwt/token") {
    auto body = jsonObject(request.body);
    // The mere presence of the member decides. A "subsidiary_id" of the wrong kind still goes to
    // childSubscriberToken, which answers 400.
    bool child = body && body->contains("subsidiary_id");
    return child ? Endpoint::kChildSubscriberToken : Endpoint::kJwtToken;
  }
  if (path == "/jwt/auth/api/mobile/token") return Endpoint::kJwtRefresh;
  if (path == "/authorized/users/current/profile") return Endpoint::kUserProfile;
  if (path == "/authorized/applicationaccess") return Endpoint::kUserPermissions;
  if (path == "/authorized/users/features") return Endpoint::kFeatures;
  if (path == "/authorized/subscribers/current/subsidiaries") return Endpoint::kSubsidiaries;
  // Just the prefix is matched here; signedIn checks the ids that follow and answers 404 when they
  // do not fit.
  if (startsWith(path, kFeedbackSetup)) return Endpoint::kFeedbackSetup;
  if (startsWith(path, kSetupGeneral)) return Endpoint::kSetupGeneral;
  if (startsWith(path, kRequestSetup)) return Endpoint::kRequestSetup;
  return Endpoint::kUnknown;
}

// Counting and recording come before the fault check, so faulted requests are seen too. A fault
// skips the handler, hence has no side effects: an authorization code sent with it can still be
// used afterwards.
Answer ServiceState::handle(RecordedRequest request) {
  // The endpoint must be set before the request is stored, because FakeService::Impl::serve reads
  // it back from the last entry.
  request.endpoint = classify(request);
  ++counts[request.endpoint];
  received.push_back(request);

  auto fault = faults.find(request.endpoint);
  if (fault != faults.end()) {
    // The answer is copied out before the erase below destroys the fault it comes from.
    Answer answer{fault->second.fault.status, fault->second.fault.contentType,
                  fault->second.fault.body,
                  fault->second.fault.kind == Fault::Kind::kDropConnection};
    // With `times` 2 the first request leaves 1, the second reaches 0 and removes the fault, and
    // the third is dispatched normally. A negative count is not decremented and stays.
    if (fault->second.remaining > 0 && --fault->second.remaining == 0) faults.erase(fault);
    return answer;
  }
  return dispatch(request);
}

Answer ServiceState::dispatch(const RecordedRequest& request) {
  switch (request.endpoint) {
    case Endpoint::kSsoLookup:
      return ssoLookup(request);
    case Endpoint::kSsoClientRegistration:
      return ssoClientRegistration(request);
    // Both endpoints share one handler, which reads the grant type again; the split serves counts,
    // faults and held answers.
    case Endpoint::kOauthToken:
    case Endpoint::kOauthRefresh:
      return oauthToken(request);
    case Endpoint::kJwtToken:
      return jwtToken(request);
    case Endpoint::kChildSubscriberToken:
      return childSubscriberToken(request);
    case Endpoint::kJwtRefresh:
      return jwtRefresh(request);
    case Endpoint::kUnknown:
      return {404, "text/plain", "Not Found", false};
    // The remaining endpoints are GET requests with a bearer token. A newly added endpoint lands
    // here too unless it gets its own case.
    default:
      return signedIn(request);
  }
}

// The client token is compared as it stands after "Basic ", with no decoding, and the header must
// occur exactly once.
bool ServiceState::hasClientAuthorization(const RecordedRequest& request) const {
  auto values = request.headerValues("Authorization");
  return values.size() == 1 && values.front() == "Basic " + clientToken;
}

// Both forms carry the same internal code and differ in HTTP status and message.
Answer ServiceState::expired() const {
  if (expiryAnswer == ExpiryAnswer::kUnauthorized401) return unauthorized();
  return errorAnswer(400, kUnauthorized, "The access token has expired.");
}

// Scenario tables may name users that were never added, so the user is checked here, before
// anything is issued.
Answer ServiceState::tokensFor(const TokenGrant& grant) {
  if (!users.contains(grant.userId)) return badRequest("The user is not known.");
  return ok(wire::tokenBody(tokens_.issue(grant)));
}

Answer ServiceState::ssoLookup(const RecordedRequest& request) {
  if (request.method != "GET") return methodNotAllowed();
  auto query = decodeForm(request.query);
  // A malformed query and a missing key end in the same answer.
  auto key = query ? formValue(*query, "key") : std::nullopt;
  if (!key || key->empty()) return badRequest("The key is required.");
  auto provider = ssoProviders.find(*key);
  if (provider == ssoProviders.end()) return notFound("Identity provider not found.");
  return ok(wire::ssoBody(provider->second));
}

Answer ServiceState::ssoClientRegistration(const RecordedRequest& request) {
  if (request.method != "POST") return methodNotAllowed();
  if (!isJson(request)) return badRequest("Unsupported content type.");
  auto body = jsonObject(request.body);
  if (!body) return badRequest("The request body is invalid.");
  auto invitation = stringMember(*body, "InvitationKey");
  auto identifier = stringMember(*body, "ClientIdentifier");
  auto description = stringMember(*body, "ClientDescription");
  // All three members must be strings, though the description is not stored.
  if (!invitation || !identifier || !description) return badRequest("The request body is invalid.");
  if (identifier->find('/') != std::string::npos) {
    return badRequest("Invalid client identifier: '/' is not allowed");
  }
  auto invited = ssoInvitations.find(*invitation);
  if (invited == ssoInvitations.end()) return badRequest("Access Code not found or expired");
  // Registering again for the same user succeeds, while another user's invitation is refused: an
  // identifier bound to user 1 cannot move to user 2. The invitation is not used up.
  auto existing = clientIdentities.find(*identifier);
  if (existing != clientIdentities.end() && existing->second != invited->second) {
    return badRequest("Client already registered to another user");
  }
  clientIdentities[*identifier] = invited->second;
  return ok("{}");
}

Answer ServiceState::oauthToken(const RecordedRequest& request) {
  if (request.method != "POST") return methodNotAllowed();
  // Client credentials are checked before the content type and form, so a request wrong in both
  // ways gets 401.
  if (!hasClientAuthorization(request)) return unauthorized();
  if (!isForm(request)) return badRequest("Unsupported content type.");
  auto fields = decodeForm(request.body);
  if (!fields) return badRequest("The form body is malformed.");
  auto field = [&](const char* name) { return formValue(*fields, name); };
  auto grantType = field("grant_type");
  if (!grantType) return badRequest("grant_type is required.");

  // Signs in a registered SSO client rather than a user with a password: the client identifier is
  // sent as both username and password.
  if (*grantType == "password") {
    auto username = field("username");
    auto password = field("password");
    if (!username || !password) return badRequest("username and password are required.");
    if (field("auth_type") != "SSO" || field("user_type") != "Subscriber") {
      return badRequest("Unsupported auth_type or user_type.");
    }
    auto identity = clientIdentities.find(*username);
    if (identity == clientIdentities.end() || *password != *username) {
      return badRequest("The client identity is not registered.");
    }
    return tokensFor({identity->second, TokenKind::kBearer, 0, 0});
  }
  if (*grantType == "authorization_code") {
    auto code = field("code");
    auto redirect = field("redirect_uri");
    if (!code || !redirect || redirect->empty()) {
      return badRequest("code and redirect_uri are required.");
    }
    // With no redirect URI configured, whatever non-empty one the client sends is accepted.
    if (!redirectUri.empty() && *redirect != redirectUri)
      return badRequest("Invalid redirect_uri.");
    auto found = authorizationCodes.find(*code);
    if (found == authorizationCodes.end()) {
      return badRequest("The authorization code is invalid or was used.");
    }
    // Copied first, since erasing invalidates `found`. The code is used up even if tokensFor then
    // finds no such user, whereas the refusals above leave it usable.
    int userId = found->second;
    authorizationCodes.erase(found);
    return tokensFor({userId, TokenKind::kBearer, 0, 0});
  }
  if (*grantType == "refresh_token") {
    auto refreshToken = field("refresh_token");
    if (!refreshToken) return badRequest("refresh_token is required.");
    if (field("user_type") != "Subscriber") return badRequest("Unsupported user_type.");
    auto grant = tokens_.redeemRefresh(*refreshToken, singleUseRefreshTokens);
    // Refresh tokens of the two JWT kinds are turned away here; jwtRefresh makes the opposite
    // check.
    if (!grant || grant->kind != TokenKind::kBearer) return badRequest("Invalid refresh token.");
    // The redeemed grant is passed on unchanged, so the new tokens are for the same user and kind.
    return tokensFor(*grant);
  }
  return badRequest("Unsupported grant type.");
}

Answer ServiceState::jwtToken(const RecordedRequest& request) {
  if (request.method != "POST") return methodNotAllowed();
  if (!hasClientAuthorization(request)) return unauthorized();
  if (!isJson(request)) return badRequest("Unsupported content type.");
  auto body = jsonObject(request.body);
  // An unreadable body leaves both members empty and gets the same answer as missing ones.
  auto username = body ? stringMember(*body, "username") : std::nullopt;
  auto password = body ? stringMember(*body, "password") : std::nullopt;
  if (!username || !password) return badRequest("username and password are required.");
  for (const auto& [id, user] : users) {
    // A user without a password never matches, even if the client sends an empty one. The loop
    // goes on after a wrong password, so users sharing a name are each tried.
    if (user.userName == *username && !user.password.empty() && user.password == *password) {
      return tokensFor({id, TokenKind::kJwt, 0, 0});
    }
  }
  return badRequest("The user name or password is incorrect.");
}

Answer ServiceState::childSubscriberToken(const RecordedRequest& request) {
  if (request.method != "POST") return methodNotAllowed();
  auto token = bearerToken(request);
  if (!token) return unauthorized();
  auto access = tokens_.access(*token);
  // The token is judged before the body, so an expired token gets the configured expiry answer
  // even when the body is wrong too.
  if (access.state == TokenRegistry::AccessState::kUnknown) return unauthorized();
  if (access.state == TokenRegistry::AccessState::kExpired) return expired();
  if (!isJson(request)) return badRequest("Unsupported content type.");
  auto body = jsonObject(request.body);
  auto subsidiaryText = body ? stringMember(*body, "subsidiary_id") : std::nullopt;
  // The id must be a JSON string holding an integer: "7" is accepted, the bare number 7 is not.
  auto subsidiaryId = subsidiaryText ? parseInt(*subsidiaryText) : std::nullopt;
  if (!subsidiaryId) return badRequest("subsidiary_id is required.");

  // Only a universal user's own token may ask for a subsidiary's token.
  auto parent = users.find(access.grant.userId);
  // Requiring kJwt keeps a child token from being exchanged for another one, and also refuses
  // tokens from the OAuth endpoint. An unset isUniversalUser counts as false.
  if (access.grant.kind != TokenKind::kJwt || parent == users.end() ||
      !parent->second.isUniversalUser.value_or(false)) {
    return badRequest("The user is not a universal user.");
  }
  const auto& subsidiaries = parent->second.subsidiaries;
  auto subsidiary = std::find_if(subsidiaries.begin(), subsidiaries.end(),
                                 [&](const FakeSubsidiary& s) { return s.id == *subsidiaryId; });
  // A subsidiary whose child user does not exist is answered 404 here, before tokensFor could
  // answer 400.
  if (subsidiary == subsidiaries.end() || !users.contains(subsidiary->childUserId)) {
    return notFound("Subsidiary not found.");
  }
  // The grant belongs to the child user and carries the parent and subsidiary: parent 1 with
  // subsidiary 7 and child user 2 gives {2, kJwtChild, 1, 7}.
  return tokensFor({subsidiary->childUserId, TokenKind::kJwtChild, parent->first, subsidiary->id});
}

Answer ServiceState::jwtRefresh(const RecordedRequest& request) {
  if (request.method != "POST") return methodNotAllowed();
  if (!isJson(request)) return badRequest("Unsupported content type.");
  auto body = jsonObject(request.body);
  auto grantType = body ? stringMember(*body, "grant_type") : std::nullopt;
  auto refreshToken = body ? stringMember(*body, "refresh_token") : std::nullopt;
  // An empty optional compares unequal to the text, so a missing grant type fails this check as
  // well.
  if (grantType != "refresh_token" || !refreshToken) {
    return badRequest("grant_type refresh_token and refresh_token are required.");
  }
  auto grant = tokens_.redeemRefresh(*refreshToken, singleUseRefreshTokens);
  // Accepts kJwt and kJwtChild. A refreshed child token keeps its grant and so stays bound to the
  // same child user.
  if (!grant || grant->kind == TokenKind::kBearer) return badRequest("Invalid refresh token.");
  return tokensFor(*grant);
}

// Handles the endpoints that read data of the token's user. A child token's grant names the child
// user, so it shows that user's data and not the parent's.
Answer ServiceState::signedIn(const RecordedRequest& request) {
  if (request.method != "GET") return methodNotAllowed();
  auto token = bearerToken(request);
  if (!token) return unauthorized();
  auto access = tokens_.access(*token);
  if (access.state == TokenRegistry::AccessState::kUnknown) return unauthorized();
  if (access.state == TokenRegistry::AccessState::kExpired) return expired();
  auto found = users.find(access.grant.userId);
  if (found == users.end()) return notFound("User not found.");
  // The reference stays valid because the caller's lock keeps `users` unchanged until the answer
  // is built.
  const FakeUser& user = found->second;

  // The setup id in the path must be the user's own default setup.
  auto setupMatches = [&](std::string_view text) {
    auto setupId = parseInt(text);
    // A user without a default setup matches no id, so the setup endpoints answer 404 for them.
    return setupId && user.defaultHvUserSetupId && *setupId == *user.defaultHvUserSetupId;
  };

  switch (request.endpoint) {
    case Endpoint::kUserProfile:
      return ok(wire::profileBody(user));
    case Endpoint::kUserPermissions:
      return ok(wire::permissionsBody(user));
    case Endpoint::kFeatures:
      return ok(wire::featuresBody(user));
    case Endpoint::kSubsidiaries:
      return ok(wire::subsidiariesBody(user));
    case Endpoint::kFeedbackSetup: {
      auto segments = segmentsAfter(request.path, kFeedbackSetup);
      if (segments.size() != 1 || !setupMatches(segments[0])) return notFound("Setup not found.");
      return ok(wire::feedbackSetupBody(user));
    }
    case Endpoint::kSetupGeneral: {
      auto segments = segmentsAfter(request.path, kSetupGeneral);
      // The first id just has to be an integer, and the second must match the user's setup: with
      // default setup 3, "12/3" passes while "3/12" and "3" give 404.
      if (segments.size() != 2 || !parseInt(segments[0]) || !setupMatches(segments[1])) {
        return notFound("Setup not found.");
      }
      return ok(wire::setupGeneralBody(user));
    }
    case Endpoint::kRequestSetup: {
      auto segments = segmentsAfter(request.path, kRequestSetup);
      if (segments.size() != 1 || !setupMatches(segments[0])) return notFound("Setup not found.");
      // The dereference relies on setupMatches, which has just shown that the user has a default
      // setup.
      return ok(wire::requestSetupBody(user, *user.defaultHvUserSetupId));
    }
    // Reached when dispatch sends an endpoint here that has no case above.
    default:
      return {404, "text/plain", "Not Found", false};
  }
}

}  // namespace qor::fake
