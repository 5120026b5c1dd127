/*
 * Gives the HTTP layer's failures their qualified names and, where they carry data, their equality
 * and code lookup. Names are built from one fixed prefix, so they do not follow the C++ namespace.
 * Equality tests the dynamic type first and then the record fields.
 */
#include "qor/domain/exceptions/core_exception.h"

#include <algorithm>

namespace qor {
namespace {

std::string qualifiedNetwork(std::string_view member) {
  return "com.halvane.qorsdk.domain.exceptions.CoreException.Network." + std::string(member);
}

}  // namespace

std::string CoreException::Network::Connection::qualifiedName() const {
  return qualifiedNetwork("Connection");
}

std::string CoreException::Network::EmptyResponse::qualifiedName() const {
  return qualifiedNetwork("EmptyResponse");
}

std::string CoreException::Network::SocketTimeout::qualifiedName() const {
  return qualifiedNetwork("SocketTimeout");
}

std::string CoreException::Network::UnknownHost::qualifiedName() const {
  return qualifiedNetwork("UnknownHost");
}

std::string CoreException::Network::Unauthorized::qualifiedName() const {
  return qualifiedNetwork("Unauthorized");
}

std::string CoreException::Network::ServerError::qualifiedName() const {
  return qualifiedNetwork("ServerError");
}

bool CoreException::Network::ServerError::equals(const Failure& other) const {
  auto* o = dynamic_cast<const ServerError*>(&other);
  return o && recordEquals(*this, *o);
}

// An empty list gives false. internalCode_ is not consulted: with internalCode 5 and internalCodes
// {7}, hasCode(5) is false.
bool CoreException::Network::Response::hasCode(int32_t code) const {
  return std::find(internalCodes_.begin(), internalCodes_.end(), code) != internalCodes_.end();
}

std::string CoreException::Network::Response::qualifiedName() const {
  return qualifiedNetwork("Response");
}

// receivedMessage_ is not among kFields, so two responses differing only there are equal.
bool CoreException::Network::Response::equals(const Failure& other) const {
  auto* o = dynamic_cast<const Response*>(&other);
  return o && recordEquals(*this, *o);
}

}  // namespace qor
