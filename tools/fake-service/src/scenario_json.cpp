/*
 * Turns a scenario document into calls on FakeService: plain settings first, then users, then the
 * tables that map keys to urls or user ids. User ids in the tables are not checked against the
 * users. Values are applied as they are read, so an exception midway leaves the earlier ones in
 * place.
 */
#include "qor/fake/scenario_json.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace qor::fake {
namespace {

using Json = nlohmann::json;

// A missing key and a JSON null both leave `out` untouched; a value of the wrong kind throws from
// get().
template <typename T>
void readIf(const Json& object, const char* key, std::optional<T>& out) {
  auto found = object.find(key);
  if (found != object.end() && !found->is_null()) out = found->get<T>();
}

FakeUser readUser(const Json& json) {
  FakeUser user;
  // at() makes the key mandatory: a user without "UserId" or "UserName" throws.
  user.id = json.at("UserId").get<int>();
  user.userName = json.at("UserName").get<std::string>();
  // An empty password means that the user cannot sign in through the JWT endpoint, which refuses
  // empty passwords.
  user.password = json.value("password", "");
  readIf(json, "FullName", user.fullName);
  readIf(json, "Email", user.email);
  readIf(json, "Roles", user.roles);
  if (auto dashboards = json.find("Dashboards"); dashboards != json.end()) {
    // Creates the list before reading elements, so an empty array stays distinct from a missing
    // key.
    user.dashboards.emplace();
    for (const auto& element : *dashboards) {
      FakeDashboard dashboard{element.at("SetupId").get<int>(), std::nullopt};
      readIf(element, "Name", dashboard.name);
      user.dashboards->push_back(std::move(dashboard));
    }
  }
  readIf(json, "IsRedirectToDashboard", user.isRedirectToDashboard);
  readIf(json, "IsUniversalUser", user.isUniversalUser);
  if (auto limits = json.find("Limits");
      limits != json.end() && limits->contains("ProposalLimit")) {
    // Once "ProposalLimit" is there, both "Amount" and "CurrencyId" are required.
    const auto& limit = limits->at("ProposalLimit");
    user.proposalLimit =
        FakeProposalLimit{limit.at("Amount").get<double>(), limit.at("CurrencyId").get<int>()};
  }
  readIf(json, "AccountPayableManager", user.accountPayableManager);
  readIf(json, "IsMLPUser", user.isMlpUser);
  readIf(json, "EulaSigned", user.eulaSigned);
  readIf(json, "SubscriberId", user.subscriberId);
  readIf(json, "DefaultHvUserSetupId", user.defaultHvUserSetupId);
  if (auto permissions = json.find("Permissions"); permissions != json.end()) {
    for (const auto& [key, value] : permissions->items()) {
      // A null permission keeps its key with no value, which differs from a permission that is not
      // listed.
      user.permissions[key] = value.is_null() ? std::nullopt : std::optional(value.get<bool>());
    }
  }
  readIf(json, "Features", user.features);
  readIf(json, "AnsweringCustomQuestionOptional", user.answeringCustomQuestionOptional);
  readIf(json, "DashboardSetupId", user.dashboardSetupId);
  readIf(json, "AssetFirstWorkOrderCreation", user.assetFirstWorkOrderCreation);
  for (const auto& element : json.value("Subsidiaries", Json::array())) {
    FakeSubsidiary subsidiary;
    subsidiary.id = element.at("Id").get<int>();
    readIf(element, "ShortName", subsidiary.shortName);
    readIf(element, "Description", subsidiary.description);
    // The child user may come later in the document, or be missing; this is checked when a token
    // for the subsidiary is requested.
    subsidiary.childUserId = element.at("ChildUserId").get<int>();
    user.subsidiaries.push_back(std::move(subsidiary));
  }
  return user;
}

}  // namespace

void loadScenario(FakeService& service, const Json& document) {
  if (auto token = document.find("clientAuthorizationToken"); token != document.end()) {
    service.setClientAuthorizationToken(token->get<std::string>());
  }
  if (auto redirect = document.find("redirectUri"); redirect != document.end()) {
    service.setRedirectUri(redirect->get<std::string>());
  }
  if (auto expiry = document.find("expiryAnswer"); expiry != document.end()) {
    // The value must be a JSON string: the number 401 throws a type error here.
    auto text = expiry->get<std::string>();
    if (text == "401") {
      service.setExpiryAnswer(ExpiryAnswer::kUnauthorized401);
    } else if (text == "400") {
      // Status 400 with the internal code 504 in the body, as ServiceState::expired builds it.
      service.setExpiryAnswer(ExpiryAnswer::kBadRequest504);
    } else {
      throw std::invalid_argument("expiryAnswer must be \"401\" or \"400\"");
    }
  }
  // Unlike the settings above, this one is set on every load, and a missing key means false.
  // value() also throws when the document is not an object, which the find() calls above let pass.
  service.setSingleUseRefreshTokens(document.value("singleUseRefreshTokens", false));
  // A later user with the same "UserId" replaces the earlier one.
  for (const auto& user : document.value("users", Json::array())) service.addUser(readUser(user));
  // Each table is copied out first: items() of a temporary would outlive it.
  auto table = [&](const char* key) { return document.value(key, Json::object()); };
  const Json providers = table("ssoProviders");
  for (const auto& [id, url] : providers.items())
    service.addSsoProvider(id, url.get<std::string>());
  const Json invitations = table("ssoInvitations");
  for (const auto& [id, user] : invitations.items()) service.addSsoInvitation(id, user.get<int>());
  const Json identities = table("clientIdentities");
  for (const auto& [id, user] : identities.items()) service.addClientIdentity(id, user.get<int>());
  const Json codes = table("authorizationCodes");
  for (const auto& [code, user] : codes.items())
    service.addAuthorizationCode(code, user.get<int>());
}

}  // namespace qor::fake
