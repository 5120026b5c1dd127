// The service's JSON answers, written from the wire keys. Optional members of a user are left
// out when absent.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qor/fake/scenario.h"

namespace qor::fake::wire {

std::string profileBody(const FakeUser& user);
std::string permissionsBody(const FakeUser& user);
std::string featuresBody(const FakeUser& user);
std::string subsidiariesBody(const FakeUser& user);
std::string feedbackSetupBody(const FakeUser& user);
std::string setupGeneralBody(const FakeUser& user);
std::string requestSetupBody(const FakeUser& user, int setupId);
std::string ssoBody(const std::string& signInUrl);
std::string tokenBody(const IssuedTokens& tokens);
std::string errorDocumentBody(const std::string& errorCode, const std::string& message,
                              const std::optional<std::vector<std::string>>& errorCodes);

}  // namespace qor::fake::wire
