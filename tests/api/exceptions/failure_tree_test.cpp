// The failure trees: which groups each failure belongs to (by class parent,
// not by nesting), text forms, and identity of the shared instances.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "qor/api/exceptions/auth_exception.h"
#include "qor/api/exceptions/sdk_exception.h"
#include "qor/api/exceptions/user_feature_exception.h"
#include "qor/domain/exceptions/core_exception.h"
#include "qor/tools/exceptions/not_implemented_failure.h"

namespace qor {
namespace {

using Network = SdkException::NetworkException;
using UserId = AuthException::UserIdException;
using Sso = AuthException::SsoException;
using CoreNetwork = CoreException::Network;

// Pairs a printable name with a membership test. The name is also the key looked up in a case's
// expected set, so both spellings must match exactly: a name that differs makes a failure that
// does belong to the group look unexpected.
struct Group {
  const char* name;
  // Erases the class that the test casts to, so checks for unrelated classes can sit in one
  // vector.
  std::function<bool(const Failure&)> contains;
};

// Builds the membership test from the runtime class. The pointer form of dynamic_cast gives null
// instead of throwing when the class does not match, and it succeeds for a base at any depth: an
// HttpStatusException passes for both NetworkException and SdkException.
template <class G>
Group group(const char* name) {
  return {name, [](const Failure& f) { return dynamic_cast<const G*>(&f) != nullptr; }};
}

// The table is built on the first call and shared afterwards. The first test walks the whole of it
// for each failure, so a class parent missing here is simply not checked, even when an expected
// set names it.
const std::vector<Group>& groups() {
  static const std::vector<Group> all{
      group<SdkException>("SdkException"),
      group<Network>("NetworkException"),
      group<SdkException::CacheException>("CacheException"),
      group<ValidationParamsException>("ValidationParamsException"),
      group<FeatureException>("FeatureException"),
      group<AuthException>("AuthException"),
      group<UserId>("UserIdException"),
      group<Sso>("SsoException"),
      group<UserFeatureException>("UserFeatureException"),
      group<CoreException>("CoreException"),
      group<CoreNetwork>("CoreException.Network"),
  };
  return all;
}

// Prefix of the text form of the shared API failures. The rest of the name follows where a class
// is declared, not what it derives from, which is why the text and the groups of one failure can
// disagree.
constexpr const char* kApi = "com.halvane.qorsdk.api.exceptions.";
constexpr const char* kCore = "com.halvane.qorsdk.domain.exceptions.CoreException.Network.";

TEST(FailureTree, GroupsAndTextForms) {
  // Each set lists every ancestor that has a group, not just the nearest one, because the cast
  // succeeds for all of them. An auth failure therefore has to name SdkException and
  // FeatureException as well.
  const std::set<std::string> sdk{"SdkException"};
  const std::set<std::string> network{"SdkException", "NetworkException"};
  const std::set<std::string> auth{"SdkException", "FeatureException", "AuthException"};
  const std::set<std::string> user{"SdkException", "FeatureException", "UserFeatureException"};
  const std::set<std::string> core{"CoreException", "CoreException.Network"};
  struct Case {
    // A reference keeps the runtime class. Holding a Failure by value would slice the object down
    // to its base, and the group tests would then see none of the derived classes. The local
    // failures below are declared before the array, so they outlive it.
    const Failure& failure;
    std::set<std::string> groups;
    std::string text;
  };
  const Network::HttpStatusException httpStatus(502);
  // The two codes differ, so a text form that swapped httpStatus and internalCode would not match.
  const Network::ResponseException response(400, 503, "Bad");
  const Sso::SsoProviderNotFoundException providerNotFound(502, "No provider");
  // No throwable is passed here, and the expected text shows that as throwable=null.
  const AuthException::AuthNotSuccessfulException notSuccessful(7, "Refused");
  const CoreNetwork::ServerError serverError(500);
  // The code list is deliberately not sorted: the text has to keep the given order, [503, 502].
  const CoreNetwork::Response coreResponse(400, 503, {503, 502}, "M");
  const NotImplementedFailure notImplemented;
  // Copied into strings so that the table can append with +, which does not work on two character
  // pointers.
  const std::string api = kApi;
  const std::string coreName = kCore;

  // Each row holds a failure, its exact groups and its text. Failures that carry values print as a
  // record with named fields, while shared instances print their qualified name.
  // NotImplementedFailure has an empty set, so every group has to reject it.
  const Case cases[] = {
      {Network::TimeoutException::get(), network,
       api + "SdkException.NetworkException.TimeoutException"},
      {Network::ConnectionException::get(), network,
       api + "SdkException.NetworkException.ConnectionException"},
      {Network::EmptyResponseException::get(), network,
       api + "SdkException.NetworkException.EmptyResponseException"},
      {httpStatus, network, "HttpStatusException(httpStatus=502)"},
      {response, network, "ResponseException(httpStatus=400, internalCode=503, message=Bad)"},
      // Declared with the network failures, derived from the root.
      {Network::Unauthorized::get(), sdk, api + "SdkException.NetworkException.Unauthorized"},
      {SdkException::CacheException::NoDataException::get(),
       {"SdkException", "CacheException"},
       api + "SdkException.CacheException.NoDataException"},
      {ValidationParamsException::EmptyParamsException::get(),
       {"SdkException", "ValidationParamsException"},
       api + "ValidationParamsException.EmptyParamsException"},
      // Declared in UserIdException / SsoException, derived from AuthException.
      {UserId::NotSupportLoginException::get(), auth,
       api + "AuthException.UserIdException.NotSupportLoginException"},
      {UserId::NotConfiguredUserRoleException::get(), auth,
       api + "AuthException.UserIdException.NotConfiguredUserRoleException"},
      {UserId::UserAccessException::get(), auth,
       api + "AuthException.UserIdException.UserAccessException"},
      {UserId::AccountLocked::get(), auth, api + "AuthException.UserIdException.AccountLocked"},
      {Sso::SsoAccessCodeNotFoundOrExpiredException::get(), auth,
       api + "AuthException.SsoException.SsoAccessCodeNotFoundOrExpiredException"},
      {Sso::EmptySsoIdentifierException::get(), auth,
       api + "AuthException.SsoException.EmptySsoIdentifierException"},
      {Sso::InvalidClientIdentifierException::get(), auth,
       api + "AuthException.SsoException.InvalidClientIdentifierException"},
      {Sso::ClientRegisteredException::get(), auth,
       api + "AuthException.SsoException.ClientRegisteredException"},
      {providerNotFound, auth,
       "SsoProviderNotFoundException(internalCode=502, message=No provider)"},
      {notSuccessful, auth,
       "AuthNotSuccessfulException(internalCode=7, message=Refused, throwable=null)"},
      {UserFeatureException::UniversalUserOnlyException::get(), user,
       api + "UserFeatureException.UniversalUserOnlyException"},
      {UserFeatureException::AuthorizedUserOnlyException::get(), user,
       api + "UserFeatureException.AuthorizedUserOnlyException"},
      {CoreNetwork::Connection::get(), core, coreName + "Connection"},
      {CoreNetwork::EmptyResponse::get(), core, coreName + "EmptyResponse"},
      {CoreNetwork::SocketTimeout::get(), core, coreName + "SocketTimeout"},
      {CoreNetwork::UnknownHost::get(), core, coreName + "UnknownHost"},
      {CoreNetwork::Unauthorized::get(), core, coreName + "Unauthorized"},
      {serverError, core, "ServerError(httpCode=500)"},
      {coreResponse, core,
       "Response(httpCode=400, internalCode=503, internalCodes=[503, 502], message=M)"},
      {notImplemented,
       {},
       "com.halvane.qorsdk.tools.exceptions.NotImplementedFailure: An operation is not "
       "implemented."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.failure.toString(), c.text);
    // The text seen by code that knows only std::exception has to match toString(). The comparison
    // is by characters, not by pointer.
    EXPECT_STREQ(c.failure.what(), c.text.c_str());
    for (const auto& g : groups()) {
      // Checks both directions at once, since count() on a set is 0 or 1. For
      // Network::Unauthorized the NetworkException group answers false and the count is 0, so the
      // row passes; had the class derived from NetworkException, true against 0 would fail it.
      EXPECT_EQ(g.contains(c.failure), c.groups.count(g.name) == 1) << c.text << " in " << g.name;
    }
  }
}

// Throws the shared object and catches it as `Catch`; answers what was caught.
template <class T, class Catch>
const Failure* throwAndCatch() {
  try {
    T::raise();
  } catch (const Catch& caught) {
    // Has to be read inside the handler, because current_exception() is null once no exception is
    // being handled. Equal pointers mean the same exception object, so a raise() that threw a
    // fresh copy would fail here.
    EXPECT_EQ(std::current_exception(), T::instance());
    // Callers only compare this address and do not read through it.
    return &caught;
  }
  // Reached only if raise() returns normally. Null never equals the address of the shared
  // instance, so the caller's check then fails.
  return nullptr;
}

// Checks one shared failure along two routes: a direct throw, compared by address, and a stored
// and rethrown pointer, compared through equals() and hash().
template <class T>
void expectSharedIdentity(const char* name) {
  // The extra parentheses are needed because the macro would otherwise split its arguments at the
  // comma between the template arguments.
  EXPECT_EQ((throwAndCatch<T, T>()), &T::get()) << name;
  // Catching by reference to the base must not change the object: the address still has to be that
  // of the shared instance.
  EXPECT_EQ((throwAndCatch<T, Failure>()), &T::get()) << name;
  // Rethrown from a stored pointer, as a failure crossing coroutines is.
  std::exception_ptr stored;
  try {
    T::raise();
  } catch (...) {
    // The stored pointer keeps the exception object alive after this handler ends, so it can be
    // thrown again below.
    stored = std::current_exception();
  }
  try {
    // Runs outside the first handler, so the failure arrives only through the stored pointer.
    std::rethrow_exception(stored);
  } catch (const Failure& caught) {
    EXPECT_TRUE(caught.equals(T::get())) << name;
    EXPECT_EQ(caught.hash(), T::get().hash()) << name;
    // A shared instance has one state for all its throwers, so it carries no message and no cause
    // of a particular throw.
    EXPECT_FALSE(caught.message().has_value()) << name;
    EXPECT_EQ(caught.cause(), nullptr) << name;
  }
}

// Samples shared failures from the network, validation, auth, user feature and core classes. It
// includes those whose declaring class is not their parent, such as Network::Unauthorized and
// AccountLocked.
TEST(FailureTree, SharedInstancesKeepTheirIdentityThroughThrowAndCatch) {
  expectSharedIdentity<Network::TimeoutException>("TimeoutException");
  expectSharedIdentity<Network::Unauthorized>("Unauthorized");
  expectSharedIdentity<ValidationParamsException::EmptyParamsException>("EmptyParamsException");
  expectSharedIdentity<UserId::AccountLocked>("AccountLocked");
  expectSharedIdentity<Sso::EmptySsoIdentifierException>("EmptySsoIdentifierException");
  expectSharedIdentity<UserFeatureException::AuthorizedUserOnlyException>(
      "AuthorizedUserOnlyException");
  expectSharedIdentity<CoreNetwork::Unauthorized>("CoreException.Network.Unauthorized");
  expectSharedIdentity<CoreNetwork::Connection>("CoreException.Network.Connection");

  // Two shared instances of the same name in different trees are different failures.
  EXPECT_FALSE(Network::Unauthorized::get().equals(CoreNetwork::Unauthorized::get()));
  // This failure has a throwable() of its own, which is empty in the shared instance.
  EXPECT_FALSE(UserFeatureException::AuthorizedUserOnlyException::get().throwable());
}

TEST(FailureTree, RecordEqualityAndHash) {
  const Network::ResponseException a(400, 503, "Bad");
  const Network::ResponseException b(400, 503, "Bad");
  EXPECT_TRUE(a.equals(b));
  EXPECT_EQ(a.hash(), b.hash());
  // A difference in one code, 503 against 502, is enough to make the records unequal.
  EXPECT_FALSE(a.equals(Network::ResponseException(400, 502, "Bad")));
  // Both carry HTTP status 400, but they are of different classes, so the shared value must not
  // make them equal.
  EXPECT_FALSE(a.equals(Network::HttpStatusException(400)));
  EXPECT_EQ(a.message(), "Bad");
  // The qualified call bypasses the record's own message() and asks the base directly.
  EXPECT_FALSE(a.Failure::message().has_value());  // the base failure has none
  EXPECT_FALSE(Network::HttpStatusException(502).message().has_value());

  const CoreNetwork::Response r1(400, 503, {503, 502}, "M");
  const CoreNetwork::Response r2(400, 503, {502, 503}, "M");
  EXPECT_TRUE(r1.equals(CoreNetwork::Response(400, 503, {503, 502}, "M")));
  // The lists hold the same codes in another order. Order counts for equality, so 503, 502 is not
  // 502, 503.
  EXPECT_FALSE(r1.equals(r2));
  // The internal code of r2 is 503, so 502 can only be found by looking through the list.
  EXPECT_TRUE(r2.hasCode(502));
  EXPECT_FALSE(r2.hasCode(504));
  EXPECT_EQ(r1.message(), "M");
}

TEST(FailureTree, UnknownExceptionCarriesAnyFailure) {
  const auto foreign = std::make_exception_ptr(std::runtime_error("disk gone"));
  // Same type and same text as the first one, but a separate exception object, which is what the
  // identity comparison below depends on.
  const auto otherForeign = std::make_exception_ptr(std::runtime_error("disk gone"));
  const SdkException::UnknownException unknown("disk gone", foreign);

  // A foreign exception appears as its type name followed by its what() text, whereas a failure of
  // this library appears through its own text form.
  EXPECT_EQ(unknown.toString(),
            "UnknownException(message=disk gone, throwable=std::runtime_error: disk gone)");
  // Message and throwable are also the base failure's.
  EXPECT_EQ(unknown.Failure::message(), "disk gone");
  EXPECT_EQ(unknown.cause(), foreign);
  EXPECT_EQ(unknown.throwable(), foreign);
  // A foreign failure compares by identity, an SDK record by value.
  EXPECT_TRUE(unknown.equals(SdkException::UnknownException("disk gone", foreign)));
  // The hash has to follow the same rule as equals(): sharing one foreign pointer gives equal
  // hashes.
  EXPECT_EQ(unknown.hash(), SdkException::UnknownException("disk gone", foreign).hash());
  EXPECT_FALSE(unknown.equals(SdkException::UnknownException("disk gone", otherForeign)));
  // Every call creates a new exception object, so the two pointers compared below differ while the
  // records inside them are equal. A comparison of pointers alone would fail.
  const auto record = [] {
    return std::make_exception_ptr(Network::ResponseException(400, 1, "x"));
  };
  EXPECT_TRUE(SdkException::UnknownException("", record())
                  .equals(SdkException::UnknownException("", record())));

  // A failure without a message gives the empty text.
  EXPECT_EQ(SdkException::UnknownException(
                "", UserFeatureException::AuthorizedUserOnlyException::instance())
                .toString(),
            std::string("UnknownException(message=, throwable=") + kApi +
                "UserFeatureException.AuthorizedUserOnlyException)");
}

// Unlike UnknownException, this class answers throwable() and message() itself and leaves the base
// without either, so code that walks cause() does not reach the throwable.
TEST(FailureTree, AuthNotSuccessfulKeepsItsThrowableOutOfTheBase) {
  const auto cause = std::make_exception_ptr(Network::ResponseException(400, 503, "m"));
  const AuthException::AuthNotSuccessfulException failure(7, "Refused", cause);
  EXPECT_EQ(failure.throwable(), cause);
  EXPECT_EQ(failure.cause(), nullptr);
  EXPECT_FALSE(failure.Failure::message().has_value());
  EXPECT_EQ(failure.message(), "Refused");
  // The throwable is written out in full inside the outer text, so nested records show their own
  // fields.
  EXPECT_EQ(failure.toString(),
            "AuthNotSuccessfulException(internalCode=7, message=Refused, "
            "throwable=ResponseException(httpStatus=400, internalCode=503, message=m))");
  // The throwable here is a separate object with equal contents, so equality has to look at the
  // record inside the pointer.
  EXPECT_TRUE(failure.equals(AuthException::AuthNotSuccessfulException(
      7, "Refused", std::make_exception_ptr(Network::ResponseException(400, 503, "m")))));
  // A missing throwable is not equal to a present one, even with the same code and message.
  EXPECT_FALSE(failure.equals(AuthException::AuthNotSuccessfulException(7, "Refused")));
}

}  // namespace
}  // namespace qor
