/*
 * Builds each JSON answer as a document in memory and returns it as compact text. The functions
 * share no state: each reads its arguments, and absent optionals go through one helper that omits
 * the key. The ordered JSON type keeps keys in the order they are assigned, so reordering
 * statements changes the text sent.
 */
#include "wire_bodies.h"

#include <nlohmann/json.hpp>

namespace qor::fake::wire {
namespace {

using Json = nlohmann::ordered_json;

// Tests presence, not the value: an optional holding false or 0 is still written, and only an
// empty one leaves the key out.
template <typename T>
void putIf(Json& object, const char* key, const std::optional<T>& value) {
  if (value) object[key] = *value;
}

}  // namespace

std::string profileBody(const FakeUser& user) {
  Json profile;
  profile["UserId"] = user.id;
  profile["UserName"] = user.userName;
  putIf(profile, "FullName", user.fullName);
  putIf(profile, "Email", user.email);
  putIf(profile, "Roles", user.roles);
  // A present but empty list is sent as [], while an absent one drops the key; starting from
  // Json::array() keeps the empty case from becoming null.
  if (user.dashboards) {
    Json dashboards = Json::array();
    for (const auto& dashboard : *user.dashboards) {
      Json element;
      element["SetupId"] = dashboard.setupId;
      putIf(element, "Name", dashboard.name);
      dashboards.push_back(std::move(element));
    }
    profile["Dashboards"] = std::move(dashboards);
  }
  putIf(profile, "IsRedirectToDashboard", user.isRedirectToDashboard);
  putIf(profile, "IsUniversalUser", user.isUniversalUser);
  if (user.proposalLimit) {
    Json limit;
    limit["Amount"] = user.proposalLimit->amount;
    limit["CurrencyId"] = user.proposalLimit->currencyId;
    // Indexing creates the "Limits" object on first use, so without a proposal limit the profile
    // has no "Limits" key at all.
    profile["Limits"]["ProposalLimit"] = std::move(limit);
  }
  putIf(profile, "AccountPayableManager", user.accountPayableManager);
  putIf(profile, "IsMLPUser", user.isMlpUser);
  putIf(profile, "EulaSigned", user.eulaSigned);
  putIf(profile, "SubscriberId", user.subscriberId);
  putIf(profile, "DefaultHvUserSetupId", user.defaultHvUserSetupId);
  Json body;
  body["UserProfile"] = std::move(profile);
  return body.dump();
}

std::string permissionsBody(const FakeUser& user) {
  // Starts as an explicit object because a default Json is null: a user without permissions yields
  // {} rather than null.
  Json body = Json::object();
  for (const auto& [key, value] : user.permissions) {
    // A permission without a value is sent as null with its key kept, unlike the optionals that
    // putIf omits. Both branches are wrapped in Json to give the conditional one type.
    body[key] = value ? Json(*value) : Json(nullptr);
  }
  return body.dump();
}

std::string featuresBody(const FakeUser& user) {
  Json body = Json::object();
  putIf(body, "Features", user.features);
  return body.dump();
}

std::string subsidiariesBody(const FakeUser& user) {
  Json body = Json::array();
  for (const auto& subsidiary : user.subsidiaries) {
    Json element;
    element["Id"] = subsidiary.id;
    // A missing short name is sent as null, but a missing description is left out, so a client
    // meets both forms in one element.
    element["ShortName"] = subsidiary.shortName ? Json(*subsidiary.shortName) : Json(nullptr);
    putIf(element, "Description", subsidiary.description);
    body.push_back(std::move(element));
  }
  return body.dump();
}

std::string feedbackSetupBody(const FakeUser& user) {
  Json body = Json::object();
  putIf(body, "AnsweringCustomQuestionOptional", user.answeringCustomQuestionOptional);
  return body.dump();
}

std::string setupGeneralBody(const FakeUser& user) {
  Json body = Json::object();
  putIf(body, "SetupId", user.dashboardSetupId);
  return body.dump();
}

// The id is echoed from the caller, not taken from the user's own dashboard setup.
std::string requestSetupBody(const FakeUser& user, int setupId) {
  Json body;
  body["SetupId"] = setupId;
  putIf(body, "AssetFirstWorkOrderCreation", user.assetFirstWorkOrderCreation);
  return body.dump();
}

std::string ssoBody(const std::string& signInUrl) {
  Json body;
  body["SSO"] = signInUrl;
  return body.dump();
}

std::string tokenBody(const IssuedTokens& tokens) {
  Json body;
  body["access_token"] = tokens.accessToken;
  body["token_type"] = tokens.tokenType;
  body["refresh_token"] = tokens.refreshToken;
  // The service sends more than the SDK reads.
  body["expires_in"] = 3600;
  return body.dump();
}

std::string errorDocumentBody(const std::string& errorCode, const std::string& message,
                              const std::optional<std::vector<std::string>>& errorCodes) {
  Json body;
  body["ErrorCode"] = errorCode;
  // Left out when absent; the single code and the message are written even if empty.
  putIf(body, "ErrorCodes", errorCodes);
  body["ErrorMessage"] = message;
  return body.dump();
}

}  // namespace qor::fake::wire
