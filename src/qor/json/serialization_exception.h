#pragma once

#include <string>

#include "qor/tools/failure.h"

namespace qor::json {

// Base of every failure that reading a JSON body raises. Messages name
// offsets, declared keys and expected types, never any part of the input:
// bodies carry tokens and passwords.
class SerializationException : public Failure {
 public:
  using Failure::Failure;
  std::string qualifiedName() const override;
};

// A required key of a record was absent from its object.
// Message: "Field '<key>' is required, but it was missing".
class MissingFieldException : public SerializationException {
 public:
  explicit MissingFieldException(std::string key);
  const std::string& missingField() const { return key_; }
  std::string qualifiedName() const override;

 private:
  std::string key_;
};

// The text is not JSON the lenient reader accepts, or a value under a known
// key cannot be taken as the field's type (including null for a non-null field).
class JsonDecodingException : public SerializationException {
 public:
  using SerializationException::SerializationException;
  std::string qualifiedName() const override;
};

}  // namespace qor::json
