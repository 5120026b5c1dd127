/*
 * Pins how the general mapper turns internal failures into the SDK's public ones, and how the
 * response checks read a response's codes. One table sends each input through a single mapper and
 * compares the content of the result with the expected failure. A second test compares the
 * pointers, since equal content would not reveal a copy where a shared or unchanged object is
 * expected. The last test covers the list lookups and the cast to a response on their own.
 */
#include "qor/domain/mapper/failure_mapper_impl.h"

#include <gtest/gtest.h>

#include <boost/asio.hpp>
#include <cerrno>
#include <chrono>
#include <stdexcept>

#include "qor/api/exceptions/user_feature_exception.h"
#include "qor/db/db_failures.h"
#include "qor/domain/exceptions/core_exception.h"
#include "qor/domain/mapper/response_checks.h"
#include "qor/http/http_failures.h"
#include "qor/platform/secure_store.h"
#include "qor/platform/settings_store.h"
#include "qor/runtime/cross_process_lock_failures.h"
#include "qor/tools/exceptions/failure_text.h"

namespace qor::testing {
namespace {

using Internal = CoreException::Network;
using Network = SdkException::NetworkException;

// The exception is stored under the exact type E, so nothing is sliced off a derived failure. Each
// call yields a new object, which is why a failure needed twice is kept in a variable.
template <class E, class... Args>
std::exception_ptr failure(Args&&... args) {
  return std::make_exception_ptr(E(std::forward<Args>(args)...));
}

// The cause may be null, as in the row for a null input.
std::exception_ptr unknown(const std::string& message, std::exception_ptr cause) {
  return failure<SdkException::UnknownException>(message, cause);
}

// A failure of the SDK's own without a message.
struct Silent final : Failure {
  std::string qualifiedName() const override { return "test.Silent"; }
};

// Inputs that reappear as a cause are named first, so that input and expected value hold the same
// object. The rows have four kinds of result: a public counterpart, the input unchanged,
// UnknownException with the input's message, and UnknownException with the store message in front.
TEST(FailureMapperImpl, RowsInOrder) {
  // This 404 carries a page instead of a service document. It ends as UnknownException with its
  // own message and not as HttpStatusException, which the 503 ServerError gets.
  const auto clientError = failure<http::ClientRequestException>(
      http::HttpResponse{.status = 404, .body = "<html/>"}, "GET");
  const auto timeout = failure<http::HttpTimeoutException>(http::TimeoutKind::Socket, "timed out");
  const auto cancelled =
      failure<boost::system::system_error>(make_error_code(boost::asio::error::operation_aborted));
  const auto silent = failure<Silent>();
  const auto blank = failure<std::runtime_error>("");
  // An int has no what(), so the expected message is empty, yet the value stays reachable as the
  // cause.
  const auto notStd = std::make_exception_ptr(5);
  const auto useCaseFailure = UserFeatureException::UniversalUserOnlyException::instance();
  const auto sdkRecord = failure<Network::ResponseException>(400, 1, "m");
  const auto readOnlyDb = failure<db::SqlFailure>("attempt to write a readonly database", 8);
  const auto busyDb = failure<db::DatabaseBusyFailure>("database is locked", 5);
  const auto newerDb = failure<db::SchemaVersionFailure>(2, 1);
  const auto secure = failure<platform::SecureStoreException>("secure store: cannot store");
  const auto settings = failure<platform::SettingsStoreException>("settings: cannot store \"k\"");
  const auto lockHeld =
      failure<runtime::LockWaitExpiredFailure>("/h/.account.lock", std::chrono::milliseconds(300));
  // The expected message ends in "Is a directory", the system's wording for EISDIR, so that row
  // depends on the platform's error texts.
  const auto lockUnusable =
      failure<runtime::LockFileUnusableFailure>("/h/.account.lock", "open", EISDIR);
  // Puts the fixed store message, a colon and a space before the detail: for the busy database the
  // text ends in ": database is locked". The original failure remains the cause.
  const auto store = [](const std::string& detail, std::exception_ptr cause) {
    return unknown(std::string(FailureMapperImpl::kStoreFailureMessage) + ": " + detail, cause);
  };

  // For 504 only the list counts: {502, 504} gives Unauthorized, while code 504 with an empty list
  // gives ResponseException(401, 504). Connection and UnknownHost both end as ConnectionException,
  // so a caller can't tell them apart. The internal SocketTimeout becomes TimeoutException, but
  // the client's own HttpTimeoutException is only wrapped as unknown.
  const struct {
    const char* name;
    std::exception_ptr in;
    std::exception_ptr out;
  } rows[] = {
      {"connection", Internal::Connection::instance(), Network::ConnectionException::instance()},
      {"empty response", Internal::EmptyResponse::instance(),
       Network::EmptyResponseException::instance()},
      {"socket time-out", Internal::SocketTimeout::instance(),
       Network::TimeoutException::instance()},
      {"unknown host", Internal::UnknownHost::instance(), Network::ConnectionException::instance()},
      {"server error", failure<Internal::ServerError>(503),
       failure<Network::HttpStatusException>(503)},
      {"504 listed", failure<Internal::Response>(401, 504, std::vector<int32_t>{504}, "m"),
       Network::Unauthorized::instance()},
      {"504 among others",
       failure<Internal::Response>(401, 502, std::vector<int32_t>{502, 504}, "m"),
       Network::Unauthorized::instance()},
      {"504 only as the code", failure<Internal::Response>(401, 504, std::vector<int32_t>{}, "m"),
       failure<Network::ResponseException>(401, 504, "m")},
      {"other document", failure<Internal::Response>(404, 502, std::vector<int32_t>{502}, "gone"),
       failure<Network::ResponseException>(404, 502, "gone")},
      {"rejected after refresh", Internal::Unauthorized::instance(),
       Network::Unauthorized::instance()},
      {"use case failure", useCaseFailure, useCaseFailure},
      {"sdk record", sdkRecord, sdkRecord},
      {"client error without document", clientError,
       unknown(*failureMessage(clientError), clientError)},
      {"client time-out", timeout, unknown(*failureMessage(timeout), timeout)},
      {"cancellation", cancelled, unknown(*failureMessage(cancelled), cancelled)},
      {"no message", silent, unknown("", silent)},
      {"empty what", blank, unknown("", blank)},
      {"not a std::exception", notStd, unknown("", notStd)},
      {"nothing", nullptr, unknown("", nullptr)},
      {"database read-only", readOnlyDb, store("attempt to write a readonly database", readOnlyDb)},
      {"database busy", busyDb, store("database is locked", busyDb)},
      {"database too new", newerDb, store(*failureMessage(newerDb), newerDb)},
      {"secure store", secure, store("secure store: cannot store", secure)},
      {"settings", settings, store("settings: cannot store \"k\"", settings)},
      {"lock file held elsewhere", lockHeld,
       store("another process holds the lock file /h/.account.lock (gave up after waiting 300 ms)",
             lockHeld)},
      {"lock file unusable", lockUnusable,
       store("cannot open the lock file /h/.account.lock: Is a directory", lockUnusable)},
  };
  const FailureMapperImpl mapper;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto mapped = mapper.map(row.in);
    EXPECT_TRUE(failureEquals(mapped, row.out))
        << failureText(mapped) << " instead of " << failureText(row.out);
  }
}

// Comparing exception_ptrs asks whether both refer to one object. Callers can therefore compare
// these results with instance() directly, which would break if the mapper built new exceptions of
// the same type.
TEST(FailureMapperImpl, SingleFailuresComeBackAsTheSharedObjects) {
  const FailureMapperImpl mapper;
  EXPECT_EQ(mapper.map(Internal::SocketTimeout::instance()), Network::TimeoutException::instance());
  EXPECT_EQ(mapper.map(Internal::Unauthorized::instance()), Network::Unauthorized::instance());
  const auto sdk = failure<Network::HttpStatusException>(500);
  EXPECT_EQ(mapper.map(sdk), sdk) << "the very same object";
}

// codeOnly has 502 as its code and an empty list, listed has code 0 and all four codes in its
// list. A check that looked at the single code would accept the first.
TEST(ResponseChecks, CodesAreLookedForInTheListOnly) {
  const Internal::Response codeOnly(404, 502, {}, "m");
  const Internal::Response listed(404, 0, {503, 40303, 502, 504}, "m");
  // The pointers form one initializer list, so a check added here needs the same signature as the
  // others.
  for (auto* check : {&isDataNotFound, &isBadRequest, &isUnauthorized, &isAccountLocked}) {
    EXPECT_FALSE(check(codeOnly));
    EXPECT_TRUE(check(listed));
  }
  EXPECT_FALSE(isDataNotFound(Internal::Response(404, 502, {503}, "m")));
  // Null comes back both for no failure and for a failure of another type, so a caller has to test
  // the result before using it.
  EXPECT_EQ(asResponse(nullptr), nullptr);
  EXPECT_EQ(asResponse(Internal::Unauthorized::instance()), nullptr);
  const auto held = failure<Internal::Response>(404, 1, std::vector<int32_t>{2}, "m");
  // ASSERT ends the test on null, as the next line dereferences the result.
  ASSERT_NE(asResponse(held), nullptr);
  EXPECT_EQ(asResponse(held)->internalCodes(), std::vector<int32_t>{2});
}

}  // namespace
}  // namespace qor::testing
