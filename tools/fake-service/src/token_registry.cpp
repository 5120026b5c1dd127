/*
 * Issues random access and refresh tokens and keeps, for each, a copy of its grant plus one flag.
 * Lookups go by token text, and records are flagged but not erased, so an expired token stays
 * distinguishable from an unknown one.
 */
#include "token_registry.h"

namespace qor::fake {

TokenRegistry::TokenRegistry() {
  std::random_device device;
  std::seed_seq seed{device(), device(), device(), device()};
  random_.seed(seed);
}

std::string TokenRegistry::randomSecret() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // Each 64-bit draw gives 16 digits, lowest four bits first: 16 + 16 + 8 = 40, so the last draw
  // is half used.
  for (int part = 0; part < 3; ++part) {
    auto bits = random_();
    for (int i = 0; i < 16 && out.size() < 40; ++i) {
      out.push_back(kHex[bits & 0xF]);
      bits >>= 4;
    }
  }
  return out;
}

IssuedTokens TokenRegistry::issue(const TokenGrant& grant) {
  IssuedTokens tokens{randomSecret(), kTokenType, randomSecret()};
  access_[tokens.accessToken] = AccessRecord{grant, false};
  refresh_[tokens.refreshToken] = RefreshRecord{grant, false};
  return tokens;
}

TokenRegistry::Access TokenRegistry::access(const std::string& accessToken) const {
  auto found = access_.find(accessToken);
  if (found == access_.end()) return {};
  return {found->second.expired ? AccessState::kExpired : AccessState::kLive, found->second.grant};
}

// Unknown and spent tokens both give nullopt. Without `singleUse` the token stays redeemable.
std::optional<TokenGrant> TokenRegistry::redeemRefresh(const std::string& refreshToken,
                                                       bool singleUse) {
  auto found = refresh_.find(refreshToken);
  if (found == refresh_.end() || found->second.spent) return std::nullopt;
  if (singleUse) found->second.spent = true;
  return found->second.grant;
}

// Refresh tokens are untouched, so clients can still renew; tokens issued later start live.
void TokenRegistry::expireAll() {
  for (auto& [token, record] : access_) record.expired = true;
}

}  // namespace qor::fake
