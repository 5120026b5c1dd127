#include "qor/data/core/remote/feature/token_renewal.h"

namespace qor {

namespace {

bool renewsParent(const AccessTokenLocal& stored, bool childSubscriberRequest) {
  return stored.localTokenType == AccessTokenType::JWT_CHILD_SUBSCRIBER && childSubscriberRequest;
}

}  // namespace

const std::string& refreshTokenToSend(const AccessTokenLocal& stored, bool childSubscriberRequest) {
  return renewsParent(stored, childSubscriberRequest) ? stored.parentUserRefreshToken
                                                      : stored.currentUserRefreshToken;
}

AccessTokenLocal renewedAccessToken(const AccessTokenLocal& stored, const AuthTokenRemote& answer,
                                    bool childSubscriberRequest) {
  AccessTokenLocal renewed = stored;
  if (renewsParent(stored, childSubscriberRequest)) {
    renewed.parentUserToken = answer.token;
    renewed.parentUserRefreshToken = answer.refreshToken;
    renewed.parentUserTokenType = answer.tokenType;
    return renewed;
  }
  renewed.currentUserToken = answer.token;
  renewed.currentUserTokenType = answer.tokenType;
  renewed.currentUserRefreshToken = answer.refreshToken;
  // A child subscriber keeps its signer's tokens; the other kinds have no parent.
  if (stored.localTokenType != AccessTokenType::JWT_CHILD_SUBSCRIBER) {
    renewed.parentUserToken.clear();
    renewed.parentUserRefreshToken.clear();
    renewed.parentUserTokenType.clear();
  }
  return renewed;
}

}  // namespace qor
