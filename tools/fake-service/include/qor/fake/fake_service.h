// A loopback fake of the facilities-management REST service, for integration tests, the demo
// and benchmarks. It serves the endpoints the SDK calls on 127.0.0.1 at a port chosen by the
// system, checks what the service checks (client and bearer authorization, grant types, form
// fields, JSON bodies) and answers with the service's wire bodies.
//
// Threads: the server runs on its own threads between start() and stop(); every scenario and
// observation call may be made from any thread at any time (state sits behind one mutex).
// Tokens it issues are random per run. It writes nothing to any log.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qor/fake/scenario.h"

namespace qor::fake {

class FakeService {
 public:
  FakeService();
  ~FakeService();  // stops the server
  FakeService(const FakeService&) = delete;
  FakeService& operator=(const FakeService&) = delete;

  // Binds 127.0.0.1 on a free port and starts serving; connections are accepted once this
  // returns. Once per object: throws std::runtime_error when no port can be bound or when
  // already started.
  void start();
  // Stops serving and joins the server thread; idempotent.
  void stop();

  int port() const;             // 0 before start()
  std::string baseUrl() const;  // "http://127.0.0.1:PORT"
  // The four base URLs the SDK is configured with; each takes the endpoint paths (which begin
  // with "/") appended directly, so none ends with a slash.
  std::string unauthorizedBaseUrl() const;   // SSO lookup
  std::string authorizationBaseUrl() const;  // OAuth and JWT token endpoints
  std::string authorizedBaseUrl() const;     // signed-in endpoints, SSO client registration
  std::string jwtBaseUrl() const;            // JWT refresh

  // --- Scenario -------------------------------------------------------------------------
  // The host application's client token; requests made with the client's own credentials
  // must carry "Authorization: Basic <token>". Random per run until set.
  void setClientAuthorizationToken(std::string token);
  std::string clientAuthorizationToken() const;

  // Adds or replaces (by id) a user.
  void addUser(FakeUser user);
  // The SSO identifier table: an identifier either names an identity provider (the lookup
  // answers its sign-in URL) or is an invitation key for the client registration, which then
  // registers the device's client identifier for `userId`. Unknown identifiers are answered
  // like invitations by the lookup and refused by the registration.
  void addSsoProvider(std::string ssoId, std::string signInUrl);
  void addSsoInvitation(std::string ssoId, int userId);
  // Credentials of the client-identity grant (the device id as user name and password).
  void addClientIdentity(std::string clientIdentifier, int userId);
  // A single-use code of the authorization-code grant.
  void addAuthorizationCode(std::string code, int userId);
  // The redirect URI the authorization-code grant must carry; empty accepts any non-empty one.
  void setRedirectUri(std::string redirectUri);

  void setExpiryAnswer(ExpiryAnswer answer);
  // When on, a refresh token is refused after its first successful use.
  void setSingleUseRefreshTokens(bool on);
  // Every access token issued so far is expired from now on; their refresh tokens stay valid.
  void expireAccessTokens();
  // Issues tokens as a sign-in would (a child kind needs `subsidiaryId` of a universal user's
  // subsidiary, and `userId` is that universal user). Throws std::invalid_argument for an
  // unknown user or subsidiary.
  IssuedTokens issueTokens(int userId, TokenKind kind, int subsidiaryId = 0);

  // The next `times` requests to `endpoint` (every request when negative) get `fault` in place
  // of the normal answer. A later call for the same endpoint replaces the earlier fault.
  void injectFault(Endpoint endpoint, Fault fault, int times = -1);
  void clearFaults();
  // Added before every answer.
  void setLatency(std::chrono::milliseconds latency);
  // Requests to `endpoint` are handled (a refresh token is spent, the request is counted) but
  // their answers wait until releaseAnswers() or stop().
  void holdAnswers(Endpoint endpoint);
  void releaseAnswers();

  // --- Observation ----------------------------------------------------------------------
  int requestCount(Endpoint endpoint) const;
  // The user an access token it issued signs in as (for a child token, the subsidiary's user),
  // expired or not; nullopt for a token it never issued.
  std::optional<int> userOfAccessToken(const std::string& accessToken) const;
  std::vector<RecordedRequest> requests() const;
  void clearRequests();  // also resets the counters

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qor::fake
