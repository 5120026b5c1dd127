/*
 * Turns missing credentials into a single Unauthorized failure, whether the caller needs the whole
 * record or just the token text.
 */
#include "qor/data/core/settings/stored_tokens.h"

#include <optional>
#include <utility>

#include "qor/domain/exceptions/core_exception.h"
#include "qor/tools/exceptions/not_implemented_failure.h"

namespace qor {

AccessTokenLocal requireStoredTokens(AuthSettings& authSettings) {
  std::optional<AccessTokenLocal> record;
  try {
    record = authSettings.accessToken();
  } catch (const NotImplementedFailure&) {
    // No kind stored: no record at all.
  }
  // The empty optional is tested first: the catch above leaves it so, and reading a token through
  // it would be undefined.
  if (!record || record->currentUserToken.empty()) CoreException::Network::Unauthorized::raise();
  return std::move(*record);
}

std::string requireAccessToken(AuthSettings& authSettings) {
  std::string token = authSettings.token();
  if (token.empty()) CoreException::Network::Unauthorized::raise();
  return token;
}

}  // namespace qor
