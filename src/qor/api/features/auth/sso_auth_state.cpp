/*
 * Hashes and prints a sign-on answer by visiting the variant, so the result is the held member's
 * own, with nothing added.
 */
#include "qor/api/features/auth/sso_auth_state.h"

namespace qor {
namespace {

// Source of both hash and text for the fieldless member; editing it changes both.
constexpr std::string_view kRegistrationName =
    "com.halvane.qorsdk.api.features.auth.SsoAuthState.SsoClientRegistrationSuccessful";

}  // namespace

int32_t SsoAuthState::SsoClientRegistrationSuccessful::hash() const {
  return textHash(kRegistrationName);
}

std::string SsoAuthState::SsoClientRegistrationSuccessful::toString() const {
  return std::string(kRegistrationName);
}

int32_t SsoAuthState::hash() const {
  return std::visit([](const auto& member) { return member.hash(); }, state_);
}

std::string SsoAuthState::toString() const {
  return std::visit([](const auto& member) { return member.toString(); }, state_);
}

}  // namespace qor
