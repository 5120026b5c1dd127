/*
 * Turns a key into text for messages: the demangled type name, then the tag's name if there is
 * one.
 */
#include "qor/di/container/key.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace qor::di {

std::string describe(const Key& key) {
  int status = 0;
  // The demangled buffer comes from malloc, hence std::free; if demangling fails, the raw type
  // name is used.
  std::unique_ptr<char, decltype(&std::free)> readable(
      abi::__cxa_demangle(key.type.name(), nullptr, nullptr, &status), &std::free);
  std::string text = status == 0 && readable ? readable.get() : key.type.name();
  if (key.tag != nullptr) {
    text += " tagged ";
    text += key.tag->name();
  }
  return text;
}

}  // namespace qor::di
