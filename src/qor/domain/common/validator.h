#pragma once

#include <string_view>

namespace qor {

// A check of one text.
class Validator {
 public:
  virtual ~Validator() = default;
  Validator() = default;
  Validator(const Validator&) = delete;
  Validator& operator=(const Validator&) = delete;

  virtual bool isValid(std::string_view text) const = 0;
};

}  // namespace qor
