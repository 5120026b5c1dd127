#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qor::json {

// Where a reader stands in the document ("$.UserProfile.Roles[2]"), built only
// from declared keys and indexes, so failures can say where without quoting.
class JsonPath {
 public:
  class Scope {
   public:
    Scope(JsonPath& path, std::size_t mark) : path_(path), mark_(mark) {}
    ~Scope() { path_.text_.resize(mark_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    JsonPath& path_;
    std::size_t mark_;
  };

  [[nodiscard]] Scope key(std::string_view key) {
    const std::size_t mark = text_.size();
    text_ += '.';
    text_ += key;
    return Scope(*this, mark);
  }

  [[nodiscard]] Scope index(std::size_t index) {
    const std::size_t mark = text_.size();
    text_ += '[';
    text_ += std::to_string(index);
    text_ += ']';
    return Scope(*this, mark);
  }

  const std::string& text() const { return text_; }

 private:
  std::string text_ = "$";
};

}  // namespace qor::json
