// A wire record lists its members twice: in its field table (equality, hash, text form) and in
// its JSON element table. The binding refuses, at compile time, tables that drift apart.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor::json {
namespace {

struct Tied {
  int32_t id = 0;
  std::string name;
  static constexpr std::string_view kTypeName = "Tied";
  static constexpr auto kFields = std::tuple{field("id", &Tied::id), field("name", &Tied::name)};
  static constexpr std::string_view kSerialName = "Tied";
  static constexpr auto kJsonElements =
      std::tuple{requiredKey("Id", &Tied::id), requiredKey("Name", &Tied::name)};
};

struct Reordered {
  int32_t id = 0;
  std::string name;
  static constexpr std::string_view kTypeName = "Reordered";
  static constexpr auto kFields =
      std::tuple{field("id", &Reordered::id), field("name", &Reordered::name)};
  static constexpr std::string_view kSerialName = "Reordered";
  static constexpr auto kJsonElements =
      std::tuple{requiredKey("Name", &Reordered::name), requiredKey("Id", &Reordered::id)};
};

struct Forgotten {
  int32_t id = 0;
  int32_t other = 0;
  static constexpr std::string_view kTypeName = "Forgotten";
  static constexpr auto kFields =
      std::tuple{field("id", &Forgotten::id), field("other", &Forgotten::other)};
  static constexpr std::string_view kSerialName = "Forgotten";
  // Same count and types, but one member listed twice and another not at all.
  static constexpr auto kJsonElements =
      std::tuple{requiredKey("Id", &Forgotten::id), requiredKey("Other", &Forgotten::id)};
};

// A body without a field table has nothing to agree with.
struct BodyOnly {
  int32_t id = 0;
  static constexpr std::string_view kSerialName = "BodyOnly";
  static constexpr auto kJsonElements = std::tuple{requiredKey("Id", &BodyOnly::id)};
};

static_assert(elementsMatchFields<Tied>());
static_assert(!elementsMatchFields<Reordered>());
static_assert(!elementsMatchFields<Forgotten>());
static_assert(elementsMatchFields<BodyOnly>());

}  // namespace
}  // namespace qor::json
