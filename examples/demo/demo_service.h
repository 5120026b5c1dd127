#pragma once

// The demo's control of the bundled fake of the service, which it runs in its own process on
// 127.0.0.1: a plain C interface, so that the host code itself speaks to the SDK only.
//
// The fake knows one universal user, "ann", of two subsidiaries (North, current after the
// sign-in, and South); each subsidiary signs in as its own child user. Strings returned stay
// valid until demo_service_stop. Call from the main thread.

#ifdef __cplusplus
extern "C" {
#endif

// Starts the fake on a free loopback port. Returns 0, or -1 after printing why to stderr.
int demo_service_start(void);
// Stops it; idempotent.
void demo_service_stop(void);

// Its root URL, "http://127.0.0.1:PORT".
const char* demo_service_url(void);
// The four base URLs the SDK is configured with.
const char* demo_service_unauthorized_url(void);
const char* demo_service_authorization_url(void);
const char* demo_service_authorized_url(void);
const char* demo_service_jwt_url(void);
// The client token the app is shipped with (the start-up object's authorization token).
const char* demo_service_client_token(void);

// The universal user's sign-in, and the names of its subsidiaries.
const char* demo_service_user_name(void);
const char* demo_service_password(void);
int demo_service_second_subsidiary_id(void);

// Expires every access token issued so far (their refresh tokens stay valid).
void demo_service_expire_tokens(void);
// How many token refreshes the fake has answered.
int demo_service_refresh_count(void);

#ifdef __cplusplus
}
#endif
