#pragma once

// The tokens as the token store hands them out and takes them in: the current
// user's token, type and refresh token, the kind of that token, and the parent
// user's (the one who signed in) token, refresh token and type. The empty text
// stands for an absent token. The text form masks the four token values.
// Immutable value; any thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/data/core/local/models/auth/access_token_type.h"
#include "qor/tools/record.h"

namespace qor {

struct AccessTokenLocal {
  std::string currentUserToken;
  std::string currentUserTokenType;
  std::string currentUserRefreshToken;
  AccessTokenType localTokenType;
  std::string parentUserToken;
  std::string parentUserRefreshToken;
  std::string parentUserTokenType;

  // A copy whose current token, type and refresh token are the parent's; the
  // kind and the parent fields stay. Makes the parent user current again.
  AccessTokenLocal withCurrentFromParent() const {
    AccessTokenLocal copy = *this;
    copy.currentUserToken = parentUserToken;
    copy.currentUserTokenType = parentUserTokenType;
    copy.currentUserRefreshToken = parentUserRefreshToken;
    return copy;
  }

  static constexpr std::string_view kTypeName = "AccessTokenLocal";
  static constexpr auto kFields =
      std::tuple{secretField("currentUserToken", &AccessTokenLocal::currentUserToken),
                 field("currentUserTokenType", &AccessTokenLocal::currentUserTokenType),
                 secretField("currentUserRefreshToken", &AccessTokenLocal::currentUserRefreshToken),
                 field("localTokenType", &AccessTokenLocal::localTokenType),
                 secretField("parentUserToken", &AccessTokenLocal::parentUserToken),
                 secretField("parentUserRefreshToken", &AccessTokenLocal::parentUserRefreshToken),
                 field("parentUserTokenType", &AccessTokenLocal::parentUserTokenType)};
  QOR_RECORD(AccessTokenLocal)
};

}  // namespace qor
