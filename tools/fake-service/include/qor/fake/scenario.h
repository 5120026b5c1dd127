// Scenario records of the loopback fake service: the users it knows, the faults it injects
// and what it records of the requests it receives. Plain values, copied into the service.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qor::fake {

// The service's endpoints as the fake tells them apart. The token endpoint and the JWT
// endpoint each serve two kinds of request, counted separately: the form refresh is told by
// its grant type, the child-subscriber token by its "subsidiary_id" member.
enum class Endpoint {
  kSsoLookup,              // GET  unauthorized base + "/saml/idpConfig?key=..."
  kSsoClientRegistration,  // POST authorized base + "/sso/clients/register"
  kOauthToken,             // POST authorization base + "/oauth/token", sign-in grants
  kOauthRefresh,           // POST authorization base + "/oauth/token", grant_type=refresh_token
  kJwtToken,               // POST authorization base + "/jwt/token", user id and password
  kChildSubscriberToken,   // POST authorization base + "/jwt/token", subsidiary_id
  kJwtRefresh,             // POST jwt base + "/auth/api/mobile/token"
  kUserProfile,            // GET  authorized base + "/users/current/profile"
  kUserPermissions,        // GET  authorized base + "/applicationaccess"
  kFeatures,               // GET  authorized base + "/users/features"
  kFeedbackSetup,          // GET  authorized base + "/dashboardsettings/feedbacksetup/{setup}"
  kSetupGeneral,           // GET  authorized base + "/dashboardsettings/setupgeneral/{sub}/{setup}"
  kSubsidiaries,           // GET  authorized base + "/subscribers/current/subsidiaries"
  kRequestSetup,           // GET  authorized base + "/dashboardsettings/requestsetup/{setup}"
  kUnknown,                // any other path
};

std::string_view endpointName(Endpoint endpoint);

struct FakeDashboard {
  int setupId = 0;
  std::optional<std::string> name;  // "Name" left out when absent
};

struct FakeProposalLimit {
  double amount = 0;
  int currencyId = 0;
};

// One subsidiary of a universal user. A child-subscriber token for it signs in as the user
// with id `childUserId`, which must be added to the service as well.
struct FakeSubsidiary {
  int id = 0;
  std::optional<std::string> shortName;  // written as JSON null when absent ("ShortName" is kept)
  std::optional<std::string> description;
  int childUserId = 0;
};

// A user of the service. Every optional member is left out of the answers when absent, so a
// scenario can exercise the SDK's defaults.
struct FakeUser {
  int id = 0;            // "UserId"
  std::string userName;  // "UserName", also the user id of the user-id sign-in
  std::string password;  // user-id sign-in; empty means that sign-in is refused
  std::optional<std::string> fullName;
  std::optional<std::string> email;
  std::optional<std::vector<int>> roles;
  std::optional<std::vector<FakeDashboard>> dashboards;
  std::optional<bool> isRedirectToDashboard;
  std::optional<bool> isUniversalUser;
  std::optional<FakeProposalLimit> proposalLimit;  // "Limits" -> "ProposalLimit"
  std::optional<bool> accountPayableManager;
  std::optional<bool> isMlpUser;
  std::optional<bool> eulaSigned;
  std::optional<int> subscriberId;
  std::optional<int> defaultHvUserSetupId;

  // Application access: key ("EnableWorkOrderCreation", ...) to value; nullopt is JSON null.
  std::map<std::string, std::optional<bool>> permissions;
  // Feature keys under "Features"; absent leaves the key out.
  std::optional<std::vector<std::string>> features;
  // Feedback setup, setup general and request setup answers.
  std::optional<bool> answeringCustomQuestionOptional;
  std::optional<int> dashboardSetupId;
  std::optional<bool> assetFirstWorkOrderCreation;

  std::vector<FakeSubsidiary> subsidiaries;
};

// How an expired access token is rejected on the signed-in endpoints.
enum class ExpiryAnswer {
  kUnauthorized401,  // status 401
  kBadRequest504,    // status 400 with an error document carrying internal code 504
};

// A forced answer for one endpoint, given before any check of the request.
struct Fault {
  enum class Kind { kAnswer, kDropConnection };
  Kind kind = Kind::kAnswer;
  int status = 400;
  std::string contentType;
  std::string body;

  // The service's error document: "ErrorCode", "ErrorCodes" (left out when absent) and
  // "ErrorMessage", all codes as JSON strings.
  static Fault errorDocument(int status, std::string errorCode, std::string message,
                             std::optional<std::vector<std::string>> errorCodes = std::nullopt);
  // Account locked: 400 with internal code 40303.
  static Fault accountLocked();
  // A server error with a short text body.
  static Fault serverError(int status = 500);
  // An HTML error page, as a proxy in front of the service would send it.
  static Fault htmlPage(int status = 502);
  // Any status, content type and body, e.g. a 200 answer missing a required key.
  static Fault raw(int status, std::string contentType, std::string body);
  // The connection closes after the status line and headers, before the announced body.
  static Fault dropConnection();
};

// One received request, for assertions. Headers hold every value; values of one name keep
// their order.
struct RecordedRequest {
  Endpoint endpoint = Endpoint::kUnknown;
  std::string method;
  std::string path;   // without the query
  std::string query;  // raw, without "?"
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // Every value of a header, name compared without regard to case.
  std::vector<std::string> headerValues(std::string_view name) const;
};

// Tokens as the service answered them ("access_token", "token_type", "refresh_token").
struct IssuedTokens {
  std::string accessToken;
  std::string tokenType;
  std::string refreshToken;
};

enum class TokenKind { kBearer, kJwt, kJwtChild };

}  // namespace qor::fake
