/*
 * Checks when the error document in a response body becomes a CoreException::Network::Response,
 * and when a failure is passed on as it was. ErrorCodeMapper turns body text and a status into an
 * optional Response; HttpExceptionMapper uses it on an exception_ptr, so its results are rethrown
 * here to look at their type. Masking is checked on both levels, with the secrets passed in
 * directly and with the secrets carried by the client's exception.
 */
#include "qor/data/core/remote/mapper/error_code_mapper.h"

#include <gtest/gtest.h>

#include "qor/data/core/remote/mapper/http_exception_mapper.h"
#include "qor/http/http_failures.h"

namespace qor {
namespace {

using Response = CoreException::Network::Response;

// An expected nullopt means that the mapper must refuse the body; name is what a failed check
// prints.
struct Case {
  const char* name;
  const char* body;
  std::optional<Response> expected;
};

TEST(ErrorCodeMapperTest, ReadsTheServiceErrorDocument) {
  // ErrorCode decides whether there is a result, ErrorCodes only adds to it. An absent or null
  // list falls back to the single code, an empty list stays empty, and entries that are no number
  // are dropped: "502", "x", "40303" gives {502, 40303}. An unreadable ErrorCode refuses the whole
  // body, as does 2147483648, one above the largest int32.
  const Case cases[] = {
      {"codes as texts", R"({"ErrorCode":"502","ErrorCodes":["502"],"ErrorMessage":"m"})",
       Response(404, 502, {502}, "m")},
      {"no ErrorCodes", R"({"ErrorCode":"502","ErrorMessage":"m"})",
       Response(404, 502, {502}, "m")},
      {"null ErrorCodes", R"({"ErrorCode":"502","ErrorCodes":null,"ErrorMessage":"m"})",
       Response(404, 502, {502}, "m")},
      {"empty ErrorCodes", R"({"ErrorCode":"502","ErrorCodes":[],"ErrorMessage":"m"})",
       Response(404, 502, {}, "m")},
      {"unreadable codes dropped",
       R"({"ErrorCode":"502","ErrorCodes":["502","x","40303"],"ErrorMessage":"m"})",
       Response(404, 502, {502, 40303}, "m")},
      {"null among the codes",
       R"({"ErrorCode":"40301","ErrorCodes":["40301",null],"ErrorMessage":"m"})",
       Response(404, 40301, {40301}, "m")},
      {"numbers", R"({"ErrorCode":503,"ErrorCodes":[503,504],"ErrorMessage":"m"})",
       Response(404, 503, {503, 504}, "m")},
      {"signs", R"({"ErrorCode":"-7","ErrorCodes":["+8"],"ErrorMessage":"m"})",
       Response(404, -7, {8}, "m")},
      {"undeclared keys", R"({"Extra":{"a":1},"ErrorCode":"502","ErrorMessage":"m","X":[1]})",
       Response(404, 502, {502}, "m")},
      {"letters", R"({"ErrorCode":"abc","ErrorMessage":"m"})", std::nullopt},
      {"digits and letters", R"({"ErrorCode":"12a","ErrorMessage":"m"})", std::nullopt},
      {"beyond int32", R"({"ErrorCode":"2147483648","ErrorMessage":"m"})", std::nullopt},
      {"blank around", R"({"ErrorCode":" 5","ErrorMessage":"m"})", std::nullopt},
      {"missing ErrorCode", R"({"ErrorMessage":"m"})", std::nullopt},
      {"missing ErrorMessage", R"({"ErrorCode":"502"})", std::nullopt},
      {"null ErrorMessage", R"({"ErrorCode":"502","ErrorMessage":null})", std::nullopt},
      {"HTML", "<html><body>Bad gateway</body></html>", std::nullopt},
      {"empty", "", std::nullopt},
      {"array", "[1,2]", std::nullopt},
  };
  ErrorCodeMapper mapper;
  for (const auto& c : cases) {
    auto actual = mapper.map(c.body, 404);
    // Both sides must agree before either is dereferenced. A mismatch ends the test, so the cases
    // after it do not run.
    ASSERT_EQ(actual.has_value(), c.expected.has_value()) << c.name;
    if (actual) EXPECT_EQ(*actual, *c.expected) << c.name;
  }
}

// Picks the exception type by status: 404 gives a client failure, 500 a server failure. Both carry
// the same kind of response, so only the type and status differ for the mapper.
std::exception_ptr responseFailure(int status, std::string body) {
  http::HttpResponse response;
  response.status = status;
  response.headers = {{"Content-Type", "application/json"}};
  response.body = std::move(body);
  if (status < 500) return std::make_exception_ptr(http::ClientRequestException(response, "GET"));
  return std::make_exception_ptr(http::ServerResponseException(response, "GET"));
}

// The document is read as received; what a failure shows of its message has each of the
// request's secrets masked, and the failure's received message keeps them for the mappers.
TEST(ErrorCodeMapperTest, MasksTheRequestsSecretsInTheShownMessageOnly) {
  // The entries overlap on purpose of the check: "Basic S3CR3T" contains "S3CR3T" and must be
  // masked as a whole, giving "***" and not "Basic ***". "Access" shows that an ordinary word is
  // masked too once it is listed.
  const std::vector<std::string> secrets = {"Basic S3CR3T", "S3CR3T", "Access"};
  auto read = ErrorCodeMapper().map(
      R"({"ErrorCode":"503","ErrorMessage":"Access Code for Basic S3CR3T and S3CR3T"})", 400,
      secrets);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->message(), "*** Code for *** and ***");
  EXPECT_EQ(read->receivedMessage(), "Access Code for Basic S3CR3T and S3CR3T");
  // The text form must go by the masked message, even though the object still holds the received
  // one.
  EXPECT_EQ(read->toString().find("S3CR3T"), std::string::npos) << read->toString();

  // The failure of the client carries the secrets to mask.
  http::HttpResponse answer;
  answer.status = 400;
  answer.body = R"({"ErrorCode":"503","ErrorMessage":"no key S3CR3T"})";
  HttpExceptionMapper mapper(std::make_shared<ErrorCodeMapper>());
  try {
    std::rethrow_exception(
        mapper.map(std::make_exception_ptr(http::ClientRequestException(answer, "GET", secrets))));
  } catch (const Response& r) {
    // The expected value is built from the masked text, while the received message checked next
    // still has the secret.
    EXPECT_EQ(r, Response(400, 503, {503}, "no key ***"));
    EXPECT_EQ(r.receivedMessage(), "no key S3CR3T");
  } catch (...) {
    FAIL() << "expected a Response";
  }
}

TEST(HttpExceptionMapperTest, OnlyAClientErrorWithAnErrorDocumentBecomesResponse) {
  HttpExceptionMapper mapper(std::make_shared<ErrorCodeMapper>());
  const char* document = R"({"ErrorCode":"503","ErrorMessage":"bad"})";

  auto mapped = mapper.map(responseFailure(400, document));
  try {
    std::rethrow_exception(mapped);
  } catch (const Response& r) {
    EXPECT_EQ(r, Response(400, 503, {503}, "bad"));
  } catch (...) {
    FAIL() << "expected a Response";
  }

  // Everything else is handed back as the very same object.
  const std::exception_ptr unchanged[] = {
      responseFailure(500, document),
      responseFailure(404, "<html></html>"),
      CoreException::Network::Unauthorized::instance(),
      std::make_exception_ptr(http::HttpTimeoutException(http::TimeoutKind::Request, "t")),
      std::make_exception_ptr(std::runtime_error("while building")),
  };
  // Comparing exception_ptr values compares the objects they refer to, so a rebuilt exception with
  // equal contents would fail. The 500 row carries a readable document and is still left alone;
  // the 404 row is a client error whose body is no document.
  for (const auto& failure : unchanged) EXPECT_EQ(mapper.map(failure), failure);
}

}  // namespace
}  // namespace qor
