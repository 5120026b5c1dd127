#pragma once

#include <string>

#include "qor/data/core/local/models/auth/access_token_local.h"
#include "qor/data/core/remote/models/response/auth/auth_token_remote.h"

namespace qor {

// Which tokens a refresh renews, by the stored record's kind: a child subscriber's record
// renews its parent (signer's) tokens when the rejected request was the child-subscriber token
// request, its own current tokens otherwise; every other kind renews the current tokens.
// Pure functions; any thread.

// The refresh token to send for `stored`.
const std::string& refreshTokenToSend(const AccessTokenLocal& stored, bool childSubscriberRequest);

// The complete record to store after a refresh answered `answer`. The kind always stays; a
// renewed BEARER or JWT record has empty parent fields.
AccessTokenLocal renewedAccessToken(const AccessTokenLocal& stored, const AuthTokenRemote& answer,
                                    bool childSubscriberRequest);

}  // namespace qor
