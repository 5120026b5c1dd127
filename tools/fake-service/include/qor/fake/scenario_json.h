// Loading a scenario for the command-line fake service from a JSON document:
//
// {"clientAuthorizationToken": "...", "redirectUri": "...", "expiryAnswer": "401" | "400",
//  "singleUseRefreshTokens": false,
//  "users": [{"UserId": 1, "UserName": "...", "password": "...", <other profile keys as the
//             service writes them>, "Permissions": {...}, "Features": [...],
//             "AnsweringCustomQuestionOptional": true, "DashboardSetupId": 3,
//             "AssetFirstWorkOrderCreation": true,
//             "Subsidiaries": [{"Id": 7, "ShortName": "...", "Description": "...",
//                               "ChildUserId": 2}]}],
//  "ssoProviders": {"<sso id>": "<sign-in url>"}, "ssoInvitations": {"<sso id>": <user id>},
//  "clientIdentities": {"<client id>": <user id>}, "authorizationCodes": {"<code>": <user id>}}
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "qor/fake/fake_service.h"

namespace qor::fake {

// Applies the document to `service`. Throws nlohmann::json::exception on a value of the wrong
// kind and std::invalid_argument on an unknown expiry answer.
void loadScenario(FakeService& service, const nlohmann::json& document);

}  // namespace qor::fake
