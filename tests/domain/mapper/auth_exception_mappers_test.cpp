// The three failure mappers of the sign-in steps, each over the general mapper.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qor/api/exceptions/auth_exception.h"
#include "qor/domain/exceptions/core_exception.h"
#include "qor/domain/mapper/failure_mapper_impl.h"
#include "qor/domain/mapper/sso_exception_mapper.h"
#include "qor/domain/mapper/sso_registration_exception_mapper.h"
#include "qor/domain/mapper/user_id_exception_mapper.h"
#include "qor/http/http_failures.h"
#include "qor/tools/exceptions/failure_text.h"

namespace qor::testing {
namespace {

using Sso = AuthException::SsoException;
using UserId = AuthException::UserIdException;

// The fixed 400 and the default code 7 come back in the expected values, as in
// SsoProviderNotFoundException(7, "none"). The list and the single code are separate inputs:
// response({503}, ...) puts 503 in the list and leaves 7 as the code, while response({}, ..., 503)
// does the reverse, and the registration mapper treats the two differently.
std::exception_ptr response(std::vector<int32_t> codes, std::string message, int32_t code = 7) {
  return std::make_exception_ptr(
      CoreException::Network::Response(400, code, std::move(codes), std::move(message)));
}

// Its default code matches the one in response(), so a row that names no code on either side
// expects the code of the input to be handed on. Change both defaults together.
std::exception_ptr notSuccessful(std::string message, int32_t code = 7) {
  return std::make_exception_ptr(AuthException::AuthNotSuccessfulException(code, message));
}

// The name is a plain pointer to a string literal and is not owned; the two exception_ptrs share
// ownership of their exceptions.
struct Row {
  const char* name;
  std::exception_ptr in;
  std::exception_ptr out;
};

// The mapper and the rows are usually temporaries of the calling expression. Both live until this
// call returns, so the references are good inside the loop but must not be kept beyond it.
void expectRows(const FailureMapper& mapper, std::initializer_list<Row> rows) {
  for (const auto& row : rows) {
    // Scoped to one pass of the loop, so a failure names only its own row. The check below is an
    // EXPECT, hence a failing row doesn't hide the ones after it.
    SCOPED_TRACE(row.name);
    const auto mapped = mapper.map(row.in);
    // Content is compared, not the pointers: make_exception_ptr creates a new object on each call,
    // so an expected value built in a row can never be the object the mapper returned.
    EXPECT_TRUE(failureEquals(mapped, row.out))
        << failureText(mapped) << " instead of " << failureText(row.out);
  }
}

// GoogleTest builds a new fixture for each test. Members are initialised in the order of
// declaration, and timeoutMapped_ calls through general_ with timeout_, so it has to stay below
// both.
class AuthExceptionMappersTest : public ::testing::Test {
 protected:
  std::shared_ptr<const FailureMapper> general_ = std::make_shared<FailureMapperImpl>();
  std::exception_ptr timeout_ =
      std::make_exception_ptr(http::HttpTimeoutException(http::TimeoutKind::Request, "timed out"));
  // The expected value comes from the general mapper itself. The time-out rows therefore only
  // demand that a step mapper gives the same result for a failure that is no service response,
  // whatever that result is.
  std::exception_ptr timeoutMapped_ = general_->map(timeout_);
};

// A listed 502 becomes the missing provider, and the other listed codes shown become a refused
// sign-in. That includes 504, which the general mapper would turn into Unauthorized. Failures that
// carry no response document fall through to the general mapper.
TEST_F(AuthExceptionMappersTest, SsoLookup) {
  expectRows(
      SsoExceptionMapper(general_),
      {
          {"no provider", response({502}, "none"),
           std::make_exception_ptr(Sso::SsoProviderNotFoundException(7, "none"))},
          {"other document", response({503}, "bad"), notSuccessful("bad")},
          {"504 stays a refused sign-in", response({504}, "expired"), notSuccessful("expired")},
          {"time-out", timeout_, timeoutMapped_},
          {"rejected after refresh", CoreException::Network::Unauthorized::instance(),
           SdkException::NetworkException::Unauthorized::instance()},
      });
}

// The list is looked at first: 502 settles the result even when the message is that of another
// row, and 503 opens the comparison of messages. The access code and registered texts must match
// exactly, so a change of case or an added full stop ends in a refused sign-in. Without 502 or 503
// in the list the general mapper decides, even if 503 is the single code.
TEST_F(AuthExceptionMappersTest, SsoRegistration) {
  expectRows(
      SsoRegistrationExceptionMapper(general_),
      {
          {"502 whatever the message", response({502}, "Client already registered to another user"),
           Sso::SsoAccessCodeNotFoundOrExpiredException::instance()},
          {"access code", response({503}, "Access Code not found or expired"),
           Sso::SsoAccessCodeNotFoundOrExpiredException::instance()},
          {"access code in other case", response({503}, "access code not found or expired"),
           notSuccessful("access code not found or expired")},
          {"invalid identifier", response({503}, "Invalid client identifier: '/' is not allowed"),
           Sso::InvalidClientIdentifierException::instance()},
          {"registered", response({503}, "Client already registered to another user"),
           Sso::ClientRegisteredException::instance()},
          {"registered with a full stop",
           response({503}, "Client already registered to another user."),
           notSuccessful("Client already registered to another user.")},
          {"504 goes to the general mapper", response({504}, "m"),
           SdkException::NetworkException::Unauthorized::instance()},
          {"400 goes to the general mapper", response({400}, "m"),
           std::make_exception_ptr(SdkException::NetworkException::ResponseException(400, 7, "m"))},
          {"503 only as the code", response({}, "Access Code not found or expired", 503),
           std::make_exception_ptr(SdkException::NetworkException::ResponseException(
               400, 503, "Access Code not found or expired"))},
          {"time-out", timeout_, timeoutMapped_},
      });
}

// Here fragments are searched for anywhere in the message, with case respected, and an empty list
// is no obstacle. The order counts twice: "user_type and user_roles" holds two fragments and gives
// UserAccessException, and "universal_user" beats the listed 40303, which gives AccountLocked only
// when no fragment matches. A response that matches nothing is a refused sign-in, not a case for
// the general mapper.
TEST_F(AuthExceptionMappersTest, UserIdSignIn) {
  expectRows(
      UserIdExceptionMapper(general_),
      {
          {"first fragment wins", response({}, "user_type and user_roles"),
           UserId::UserAccessException::instance()},
          {"roles inside a longer text", response({}, "missing user_roles for jo"),
           UserId::NotConfiguredUserRoleException::instance()},
          {"capitals match nothing", response({}, "USER_ROLES"), notSuccessful("USER_ROLES")},
          {"message rows come first", response({40303}, "universal_user"),
           UserId::NotSupportLoginException::instance()},
          {"locked", response({40303}, "locked"), UserId::AccountLocked::instance()},
          {"504 stays a refused sign-in", response({504}, "expired"), notSuccessful("expired")},
          {"time-out", timeout_, timeoutMapped_},
          {"rejected after refresh", CoreException::Network::Unauthorized::instance(),
           SdkException::NetworkException::Unauthorized::instance()},
      });
}

// A request's value that the service happens to use in its message (an SSO id "Access", a
// password "universal") stands masked in the shown message only: the mappers decide on the
// message as received and hand on the shown one.
TEST_F(AuthExceptionMappersTest, DecideOnTheMessageAsReceivedAndShowTheMaskedOne) {
  // The fourth argument of Response is the text as received, the fifth the text to show. Swapping
  // them would still compile, as both are strings.
  const auto masked = [](std::vector<int32_t> codes, std::string received, std::string shown) {
    return std::make_exception_ptr(CoreException::Network::Response(
        400, 7, std::move(codes), std::move(received), std::move(shown)));
  };
  // "*** Code not found or expired" would fail the exact comparison, so the first row passes only
  // if the received text is used. The last row shows that the general mapper hands on the masked
  // text too.
  expectRows(
      SsoRegistrationExceptionMapper(general_),
      {
          {"access code",
           masked({503}, "Access Code not found or expired", "*** Code not found or expired"),
           Sso::SsoAccessCodeNotFoundOrExpiredException::instance()},
          {"registered",
           masked({503}, "Client already registered to another user",
                  "*** already registered to another user"),
           Sso::ClientRegisteredException::instance()},
          {"other", masked({503}, "Unknown key Access-1", "Unknown key ***"),
           notSuccessful("Unknown key ***")},
          {"general", masked({400}, "Unknown key Access-1", "Unknown key ***"),
           std::make_exception_ptr(
               SdkException::NetworkException::ResponseException(400, 7, "Unknown key ***"))},
      });
  // The second row turns the trap round: user_roles stands only in the shown text. A mapper
  // reading that text would answer NotConfiguredUserRoleException instead of going on to 40303.
  expectRows(UserIdExceptionMapper(general_),
             {
                 {"not supported",
                  masked({40303}, "login of a universal_user is not supported",
                         "login of a ***_user is not supported"),
                  UserId::NotSupportLoginException::instance()},
                 {"the shown text decides nothing",
                  masked({40303}, "locked for ***", "locked for user_roles"),
                  UserId::AccountLocked::instance()},
                 {"other", masked({}, "wrong password universal", "wrong password ***"),
                  notSuccessful("wrong password ***")},
             });
  // The lookup decides by the list alone, so these rows check just the text that is handed on.
  expectRows(
      SsoExceptionMapper(general_),
      {
          {"no provider", masked({502}, "none for Access", "none for ***"),
           std::make_exception_ptr(Sso::SsoProviderNotFoundException(7, "none for ***"))},
          {"other", masked({503}, "bad key Access", "bad key ***"), notSuccessful("bad key ***")},
      });
}

}  // namespace
}  // namespace qor::testing
