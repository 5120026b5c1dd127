#pragma once

#include <string_view>

namespace qor {

// Names of the token refresh step and of the request attributes it reads. The attributes
// themselves are identity-compared key objects owned by AuthRefreshTokenFeature; these texts
// only name them (a key made elsewhere with the same name is a different attribute).
struct HttpAttributeKey {
  // The installed step.
  static constexpr std::string_view kAuthRefreshFeature = "AuthRefreshFeature";
  // On the step's own refresh requests and on every repeat: never refresh for these again.
  static constexpr std::string_view kCircuitBreaker = "AuthRefreshTokenFeature_circuitBreaker";
  // On the child-subscriber token request: a refresh renews the parent user's tokens.
  static constexpr std::string_view kAuthChildSubscriber = "AuthChildSubscriber";
};

}  // namespace qor
