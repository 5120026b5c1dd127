/*
 * Works out which of a stored record's two token sets a refresh spends and what the record becomes
 * afterwards. The slot chosen first selects the refresh token to send and later steers the merge
 * of the answer into a copy of the record. When an exchange fails, rereading the settings tells
 * whether that slot's token was replaced meanwhile.
 */
#include "qor/data/core/remote/feature/token_renewal.h"

namespace qor {

namespace {

void renewCurrent(AccessTokenLocal& record, const AuthTokenRemote& answer) {
  record.currentUserToken = answer.token;
  record.currentUserTokenType = answer.tokenType;
  record.currentUserRefreshToken = answer.refreshToken;
}

void renewParent(AccessTokenLocal& record, const AuthTokenRemote& answer) {
  record.parentUserToken = answer.token;
  record.parentUserTokenType = answer.tokenType;
  record.parentUserRefreshToken = answer.refreshToken;
}

}  // namespace

TokenSlot slotToRenew(const AccessTokenLocal& stored, bool childSubscriberRequest) {
  // Both conditions are needed: a BEARER or JWT record has no parent set, so it renews the current
  // one even for the child-subscriber request.
  return stored.localTokenType == AccessTokenType::JWT_CHILD_SUBSCRIBER && childSubscriberRequest
             ? TokenSlot::kParent
             : TokenSlot::kCurrent;
}

// The result refers into the record passed in and must not outlive it.
const std::string& refreshTokenIn(const AccessTokenLocal& stored, TokenSlot slot) {
  return slot == TokenSlot::kParent ? stored.parentUserRefreshToken
                                    : stored.currentUserRefreshToken;
}

AccessTokenLocal renewedAccessToken(const AccessTokenLocal& stored, TokenSlot spent,
                                    const AuthTokenRemote& answer) {
  AccessTokenLocal renewed = stored;
  if (stored.localTokenType != AccessTokenType::JWT_CHILD_SUBSCRIBER) {
    // Only a child subscriber keeps a signer's tokens; the other kinds have no parent.
    renewCurrent(renewed, answer);
    renewParent(renewed, {});
    return renewed;
  }
  // With "A" in both sets and "B" in the answer, both end up with "B"; otherwise one set would
  // keep the spent "A". Two empty tokens do not count as shared.
  const bool shared = !stored.currentUserRefreshToken.empty() &&
                      stored.currentUserRefreshToken == stored.parentUserRefreshToken;
  if (spent == TokenSlot::kCurrent || shared) renewCurrent(renewed, answer);
  if (spent == TokenSlot::kParent || shared) renewParent(renewed, answer);
  return renewed;
}

bool storedRefreshTokenRenewed(AuthSettings& settings, const std::string& spent, TokenSlot slot) {
  try {
    // The local copy keeps the reference taken next valid until the comparison.
    const AccessTokenLocal record = settings.accessToken();
    const std::string& stored = refreshTokenIn(record, slot);
    return !stored.empty() && stored != spent;
  } catch (...) {
    // An unreadable store proves no renewal, so the failed refresh stays a failure.
    return false;
  }
}

}  // namespace qor
