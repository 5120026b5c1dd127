#pragma once

#include <boost/asio.hpp>
#include <string>

#include "qor/api/features/token/qor_sdk_token.h"

namespace qor {

namespace asio = boost::asio;

// Tokens the host imports, reads out or asks to renew. Keeps nothing itself: the record lives in
// the token store.
//
// Threads: the main queue. Failures: nothing is caught; a failed renewal stores nothing.
class TokenRepository {
 public:
  virtual ~TokenRepository() = default;
  TokenRepository() = default;
  TokenRepository(const TokenRepository&) = delete;
  TokenRepository& operator=(const TokenRepository&) = delete;

  // Stores a child-subscriber record. Note the parent order: token, refresh token, type.
  virtual asio::awaitable<void> saveParentJwtToken(std::string currentUserToken,
                                                   std::string currentUserTokenType,
                                                   std::string currentUserRefreshToken,
                                                   std::string parentUserToken,
                                                   std::string parentUserRefreshToken,
                                                   std::string parentUserTokenType) = 0;
  // The stored refresh token and authorization value; never suspends. Unless a user is signed
  // in, answers an empty token and an authorization of one blank, what an empty store reads as,
  // whatever is stored: tokens of an unfinished sign-in are handed to nobody. Signed in without
  // an access token, fails with CoreException::Network::Unauthorized. Signed in while this
  // process holds the account (UserRepository::holdCurrentAccount) and it is marked incomplete,
  // answers the held account's read-out, as the reads answer the held account.
  virtual asio::awaitable<QorSdkToken> getToken() = 0;
  // Renews the stored tokens by the stored record's kind and stores the renewed record. Unless a
  // user is signed in, fails with CoreException::Network::Unauthorized and sends nothing; when
  // the secure store could not keep the renewed record, fails with its failure and sends nothing.
  virtual asio::awaitable<void> refreshToken(std::string userAgent,
                                             std::string baseAuthorization) = 0;
  // Stores a JWT record with no parent.
  virtual asio::awaitable<void> saveJwtToken(std::string token, std::string tokenType,
                                             std::string refreshToken) = 0;
  // Stores a bearer record with no parent.
  virtual asio::awaitable<void> saveAccessToken(std::string token, std::string tokenType,
                                                std::string refreshToken) = 0;
};

}  // namespace qor
