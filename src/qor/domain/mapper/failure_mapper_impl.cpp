#include "qor/domain/mapper/failure_mapper_impl.h"

#include "qor/api/exceptions/sdk_exception.h"
#include "qor/domain/exceptions/core_exception.h"
#include "qor/domain/mapper/response_checks.h"
#include "qor/tools/exceptions/failure_text.h"

namespace qor {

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
    } catch (...) {
      // Anything else is unknown to the host; falls through.
    }
  }
  return std::make_exception_ptr(
      SdkException::UnknownException(failureMessage(failure).value_or(""), failure));
}

}  // namespace qor
