#pragma once

#include "qor/api/features/token/qor_sdk_token.h"
#include "qor/data/datasources/settings/auth_settings.h"

namespace qor {

// What a signed-in host reads out (TokenRepository::getToken) for the tokens stored now: the
// refresh token, which is what the host calls its token, and the authorization. Never an answer
// without an access token: throws CoreException::Network::Unauthorized then, since a refresh
// token alone (one an earlier installation left, say) is nothing the host can send. The caller
// reads inside one platform::StoreReadScope, so both values come from one view of the stores.
//
// Threads: the caller's (the main queue).
QorSdkToken signedInTokenReadOut(AuthSettings& authSettings);

}  // namespace qor
