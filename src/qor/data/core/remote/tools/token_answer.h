#pragma once

#include "qor/data/core/remote/models/response/auth/auth_token_remote.h"
#include "qor/http/http_response.h"

namespace qor {

// The token answer of `response`, read as receiveJson reads it. An answer whose access token is
// empty is refused with json::JsonDecodingException as well: stored, it would leave a signed-in
// user with nothing to send. Other failures as receiveJson's.
AuthTokenRemote receiveTokenAnswer(const http::HttpResponse& response);

}  // namespace qor
