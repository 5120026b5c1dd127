/*
 * Decodes a token answer and lets it through only when its access token is not empty.
 */
#include "qor/data/core/remote/tools/token_answer.h"

#include "qor/data/core/remote/tools/json_body.h"
#include "qor/json/serialization_exception.h"

namespace qor {

AuthTokenRemote receiveTokenAnswer(const http::HttpResponse& response) {
  auto answer = receiveJson<AuthTokenRemote>(response, "AuthTokenRemote");
  if (answer.token.empty()) {
    // The text names the field and quotes nothing from the body.
    throw json::JsonDecodingException("Field 'access_token' of AuthTokenRemote is empty");
  }
  return answer;
}

}  // namespace qor
