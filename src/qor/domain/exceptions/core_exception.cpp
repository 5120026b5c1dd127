#include "qor/domain/exceptions/core_exception.h"

#include <algorithm>

namespace qor {
namespace {

std::string qualified(std::string_view member) {
  return "com.halvane.qorsdk.domain.exceptions.CoreException.Network." + std::string(member);
}

}  // namespace

std::string CoreException::Network::Connection::qualifiedName() const {
  return qualified("Connection");
}

std::string CoreException::Network::EmptyResponse::qualifiedName() const {
  return qualified("EmptyResponse");
}

std::string CoreException::Network::SocketTimeout::qualifiedName() const {
  return qualified("SocketTimeout");
}

std::string CoreException::Network::UnknownHost::qualifiedName() const {
  return qualified("UnknownHost");
}

std::string CoreException::Network::Unauthorized::qualifiedName() const {
  return qualified("Unauthorized");
}

std::string CoreException::Network::ServerError::qualifiedName() const {
  return qualified("ServerError");
}

bool CoreException::Network::ServerError::equals(const Failure& other) const {
  auto* o = dynamic_cast<const ServerError*>(&other);
  return o && recordEquals(*this, *o);
}

bool CoreException::Network::Response::hasCode(int32_t code) const {
  return std::find(internalCodes_.begin(), internalCodes_.end(), code) != internalCodes_.end();
}

std::string CoreException::Network::Response::qualifiedName() const {
  return qualified("Response");
}

bool CoreException::Network::Response::equals(const Failure& other) const {
  auto* o = dynamic_cast<const Response*>(&other);
  return o && recordEquals(*this, *o);
}

}  // namespace qor
