#pragma once

#include <string_view>

namespace qor::di {

// Base of the qualifier tags that tell two bindings of one type apart. Every tag is the one
// instance of its class, built at compile time and never destroyed, and is compared by address.
// It carries only its name, for failure messages. Families derive from this (ValidatorTag,
// ExceptionMapperTag, CacheTag) and each leaf from its family.
class Tag {
 public:
  virtual ~Tag() = default;
  Tag(const Tag&) = delete;
  Tag& operator=(const Tag&) = delete;

  // The family and the leaf, e.g. "ExceptionMapperTag.Failure".
  std::string_view name() const { return name_; }

 protected:
  constexpr explicit Tag(std::string_view name) : name_(name) {}

 private:
  std::string_view name_;
};

}  // namespace qor::di
