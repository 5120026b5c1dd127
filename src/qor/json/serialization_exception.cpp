/*
 * Gives each exception type its fixed dotted name and builds the missing-field message.
 */
#include "qor/json/serialization_exception.h"

namespace qor::json {

std::string SerializationException::qualifiedName() const {
  return "qor.json.SerializationException";
}

// The base is initialised before key_, so the message is built before `key` is moved away.
MissingFieldException::MissingFieldException(std::string key)
    : SerializationException("Field '" + key + "' is required, but it was missing"),
      key_(std::move(key)) {}

std::string MissingFieldException::qualifiedName() const {
  return "qor.json.MissingFieldException";
}

std::string JsonDecodingException::qualifiedName() const {
  return "qor.json.JsonDecodingException";
}

}  // namespace qor::json
