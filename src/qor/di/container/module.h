#pragma once

#include <functional>
#include <string>
#include <utility>

namespace qor::di {

class Container;

// A named list of binding definitions. Importing the module runs the definitions against the
// importing container, which makes new binding objects there: a module imported into two
// containers gives each its own singletons. The definitions only bind; they create nothing and
// may read values their owner holds (they run at import, their creators at lookup).
class Module {
 public:
  using Definitions = std::function<void(Container&)>;

  Module(std::string name, Definitions definitions)
      : name_(std::move(name)), definitions_(std::move(definitions)) {}

  const std::string& name() const { return name_; }
  void defineIn(Container& container) const { definitions_(container); }

 private:
  std::string name_;
  Definitions definitions_;
};

}  // namespace qor::di
