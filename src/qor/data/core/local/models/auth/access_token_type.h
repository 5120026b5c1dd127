#pragma once

// The kind of the current token, the SDK's own classification (independent of
// the token type text the service returns). The token store keeps an entry as
// its value text and reads it back with accessTokenTypeFrom.

#include <array>
#include <cstdint>
#include <string_view>

#include "qor/tools/exceptions/enum_values.h"

namespace qor {

enum class AccessTokenType : int32_t {
  BEARER,                // an OAuth-style access token; the parent fields are empty
  JWT,                   // a JWT of the user who signed in with user id and password
  JWT_CHILD_SUBSCRIBER,  // a JWT for a child subscriber; the parent fields hold the signer's
};

// The entry's name (BEARER, JWT, JWT_CHILD_SUBSCRIBER), its text form.
std::string_view enumName(AccessTokenType entry);

// The stored text of the entry: "bearer", "jwt", "jwt-child-subscriber".
std::string_view tokenTypeValue(AccessTokenType entry);

// The entry whose value equals `type` ignoring letter case; nothing is trimmed.
// Throws NotImplementedFailure ("An operation is not implemented.") when none does.
AccessTokenType accessTokenTypeFrom(std::string_view type);

template <>
struct EnumValues<AccessTokenType> {
  static constexpr std::array kAll{AccessTokenType::BEARER, AccessTokenType::JWT,
                                   AccessTokenType::JWT_CHILD_SUBSCRIBER};
};

}  // namespace qor
