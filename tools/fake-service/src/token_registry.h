// The tokens the fake service has issued: random values, what they stand for, and whether an
// access token has expired or a refresh token was used. Not synchronised; the owner locks.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <unordered_map>

#include "qor/fake/scenario.h"

namespace qor::fake {

// Who a token signs in as. A child token stands for the subsidiary's user (`userId`) on behalf
// of the universal user `parentUserId`.
struct TokenGrant {
  int userId = 0;
  TokenKind kind = TokenKind::kBearer;
  int parentUserId = 0;
  int subsidiaryId = 0;
};

class TokenRegistry {
 public:
  static constexpr const char* kTokenType = "Bearer";

  TokenRegistry();

  IssuedTokens issue(const TokenGrant& grant);

  enum class AccessState { kUnknown, kExpired, kLive };
  struct Access {
    AccessState state = AccessState::kUnknown;
    TokenGrant grant;
  };
  Access access(const std::string& accessToken) const;

  // The grant of a valid refresh token; with `singleUse` the token is spent by this call.
  std::optional<TokenGrant> redeemRefresh(const std::string& refreshToken, bool singleUse);

  void expireAll();

  // A fresh random text of 40 hex digits.
  std::string randomSecret();

 private:
  struct AccessRecord {
    TokenGrant grant;
    bool expired = false;
  };
  struct RefreshRecord {
    TokenGrant grant;
    bool spent = false;
  };

  std::mt19937_64 random_;
  std::unordered_map<std::string, AccessRecord> access_;
  std::unordered_map<std::string, RefreshRecord> refresh_;
};

}  // namespace qor::fake
