// The fake service's state and its answer to each request, without any transport: the scenario
// (users, SSO identifiers, credentials, faults), the issued tokens and the record of received
// requests. Not synchronised; FakeService calls it under its mutex.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "qor/fake/scenario.h"
#include "token_registry.h"

namespace qor::fake {

struct Answer {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;
  bool dropConnection = false;
};

class ServiceState {
 public:
  ServiceState();

  // Records and counts the request, applies a pending fault, else answers as the service would.
  Answer handle(RecordedRequest request);

  Endpoint classify(const RecordedRequest& request) const;
  IssuedTokens issue(const TokenGrant& grant) { return tokens_.issue(grant); }

  // Scenario, edited by FakeService.
  std::string clientToken;
  std::map<int, FakeUser> users;
  std::map<std::string, std::string> ssoProviders;  // identifier -> sign-in URL
  std::map<std::string, int> ssoInvitations;        // identifier -> user id
  std::map<std::string, int> clientIdentities;      // client identifier -> user id
  std::map<std::string, int> authorizationCodes;    // code -> user id
  std::string redirectUri;
  ExpiryAnswer expiryAnswer = ExpiryAnswer::kUnauthorized401;
  bool singleUseRefreshTokens = false;
  std::chrono::milliseconds latency{0};

  struct PendingFault {
    Fault fault;
    int remaining = -1;
  };
  std::map<Endpoint, PendingFault> faults;

  // Observation.
  std::vector<RecordedRequest> received;
  std::map<Endpoint, int> counts;

  TokenRegistry& tokens() { return tokens_; }
  const TokenRegistry& tokens() const { return tokens_; }

 private:
  Answer dispatch(const RecordedRequest& request);
  Answer ssoLookup(const RecordedRequest& request);
  Answer ssoClientRegistration(const RecordedRequest& request);
  Answer oauthToken(const RecordedRequest& request);
  Answer jwtToken(const RecordedRequest& request);
  Answer childSubscriberToken(const RecordedRequest& request);
  Answer jwtRefresh(const RecordedRequest& request);
  Answer signedIn(const RecordedRequest& request);

  bool hasClientAuthorization(const RecordedRequest& request) const;
  Answer tokensFor(const TokenGrant& grant);
  Answer expired() const;

  TokenRegistry tokens_;
};

}  // namespace qor::fake
