#include "qor/domain/mapper/failure_mapper_impl.h"

#include "qor/api/exceptions/sdk_exception.h"
#include "qor/db/db_failures.h"
#include "qor/domain/exceptions/core_exception.h"
#include "qor/domain/mapper/response_checks.h"
#include "qor/platform/secure_store.h"
#include "qor/platform/settings_store.h"
#include "qor/runtime/cross_process_lock_failures.h"
#include "qor/tools/exceptions/failure_text.h"

namespace qor {
namespace {

// The host learns that the device's storage failed (full, read-only, locked by another process),
// not merely that something unknown did. The detail names a file, a key or SQLite's reason,
// never a value.
std::exception_ptr storeFailure(const std::exception_ptr& failure) {
  std::string message(FailureMapperImpl::kStoreFailureMessage);
  if (auto detail = failureMessage(failure); detail && !detail->empty()) message += ": " + *detail;
  return std::make_exception_ptr(SdkException::UnknownException(std::move(message), failure));
}

}  // namespace

std::exception_ptr FailureMapperImpl::map(std::exception_ptr failure) const {
  using Internal = CoreException::Network;
  using Network = SdkException::NetworkException;
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const Internal::Connection&) {
      return Network::ConnectionException::instance();
    } catch (const Internal::EmptyResponse&) {
      return Network::EmptyResponseException::instance();
    } catch (const Internal::SocketTimeout&) {
      return Network::TimeoutException::instance();
    } catch (const Internal::UnknownHost&) {
      return Network::ConnectionException::instance();
    } catch (const Internal::ServerError& error) {
      return std::make_exception_ptr(Network::HttpStatusException(error.httpCode()));
    } catch (const Internal::Response& response) {
      if (isUnauthorized(response)) return Network::Unauthorized::instance();
      return std::make_exception_ptr(Network::ResponseException(
          response.httpCode(), response.internalCode(), response.message().value_or("")));
    } catch (const Internal::Unauthorized&) {
      return Network::Unauthorized::instance();
    } catch (const SdkException&) {
      return failure;
    } catch (const db::SqlFailure&) {
      return storeFailure(failure);
    } catch (const platform::SecureStoreException&) {
      return storeFailure(failure);
    } catch (const platform::SettingsStoreException&) {
      return storeFailure(failure);
    } catch (const runtime::CrossProcessLockFailure&) {
      // The lock files are part of the store: another process holding one past the wait limit
      // keeps the store from this operation as a database lock would.
      return storeFailure(failure);
    } catch (...) {
      // Anything else is unknown to the host; falls through.
    }
  }
  return std::make_exception_ptr(
      SdkException::UnknownException(failureMessage(failure).value_or(""), failure));
}

}  // namespace qor
