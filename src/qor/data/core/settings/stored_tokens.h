#pragma once

#include <string>

#include "qor/data/core/local/models/auth/access_token_local.h"
#include "qor/data/datasources/settings/auth_settings.h"

namespace qor {

// The stored token record when it holds a token to send: a known kind and a current access
// token that is not empty. When it does not (nothing stored, or the secure store lost, emptied
// or damaged under a signed-in flag), throws CoreException::Network::Unauthorized: an operation
// that needs a token it cannot find fails as if the service had refused it, never with the
// record's own read failure. The stores' failures pass through.
//
// Threads: the caller's (the main queue).
AccessTokenLocal requireStoredTokens(AuthSettings& authSettings);

// The current access token; throws CoreException::Network::Unauthorized when it is empty.
std::string requireAccessToken(AuthSettings& authSettings);

}  // namespace qor
