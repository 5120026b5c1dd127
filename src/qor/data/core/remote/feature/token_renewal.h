#pragma once

#include <string>

#include "qor/data/core/local/models/auth/access_token_local.h"
#include "qor/data/core/remote/models/response/auth/auth_token_remote.h"
#include "qor/data/datasources/settings/auth_settings.h"

namespace qor {

// Which tokens a refresh spends and which it renews. Pure functions; any thread.

// The two token sets of a stored record.
enum class TokenSlot { kCurrent, kParent };

// The set whose refresh token a refresh of `stored` spends: a child subscriber's record renews
// its parent (signer's) set when the rejected request was the child-subscriber token request;
// everything else renews the current set.
TokenSlot slotToRenew(const AccessTokenLocal& stored, bool childSubscriberRequest);

// The refresh token held in `slot` of `stored`.
const std::string& refreshTokenIn(const AccessTokenLocal& stored, TokenSlot slot);

// The complete record to store after a refresh that spent the refresh token of `spent` in
// `stored` and was answered `answer`. The kind always stays.
// - BEARER and JWT: the current set takes the answer and the parent set is emptied.
// - JWT_CHILD_SUBSCRIBER: the `spent` set takes the answer and the other set stays, unless the
//   other set holds the same (non-empty) refresh token, as after a universal user's swap back to
//   the parent or a JWT import: then both sets take the answer, since the token they shared is
//   spent now.
AccessTokenLocal renewedAccessToken(const AccessTokenLocal& stored, TokenSlot spent,
                                    const AuthTokenRemote& answer);

// Whether `settings` now holds another refresh token than `spent` in `slot`: someone renewed the
// tokens after `spent` was read. A store emptied meanwhile (a wipe) or unreadable is not renewed.
bool storedRefreshTokenRenewed(AuthSettings& settings, const std::string& spent, TokenSlot slot);

}  // namespace qor
