/*
 * Checks that four URLs pass through a settings store unchanged, each under its own key. A table
 * pairs every key with its getter and setter, so the same loops cover all four. The steps build on
 * each other: defaults are read before anything is written, and the last loop runs after all the
 * writes, where a setter that had touched another slot's key would show.
 */
#include "qor/data/core/settings/url_settings_impl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "qor/platform/in_memory_settings_store.h"

namespace qor {
namespace {

struct UrlSlot {
  const char* key;
  std::function<std::string(const UrlSettings&)> get;
  std::function<void(UrlSettings&, const std::string&)> set;
};

const UrlSlot kSlots[] = {
    {"hvUnAuthorizedUrl", [](const UrlSettings& s) { return s.hvUnAuthorizedUrl(); },
     [](UrlSettings& s, const std::string& v) { s.setHvUnAuthorizedUrl(v); }},
    {"hvAuthorizationUrl", [](const UrlSettings& s) { return s.hvAuthorizationUrl(); },
     [](UrlSettings& s, const std::string& v) { s.setHvAuthorizationUrl(v); }},
    {"hvAuthorizedUrl", [](const UrlSettings& s) { return s.hvAuthorizedUrl(); },
     [](UrlSettings& s, const std::string& v) { s.setHvAuthorizedUrl(v); }},
    {"jwtAuthorizationUrl", [](const UrlSettings& s) { return s.jwtAuthorizationUrl(); },
     [](UrlSettings& s, const std::string& v) { s.setJwtAuthorizationUrl(v); }},
};

TEST(UrlSettingsTest, EachUrlLivesUnderItsOwnKeyUnchanged) {
  auto settings = std::make_shared<platform::InMemorySettingsStore>();
  UrlSettingsImpl urls(settings);
  settings->putString("uniqueId", "device");
  for (const auto& slot : kSlots) EXPECT_EQ(slot.get(urls), "") << slot.key;

  for (const auto& slot : kSlots) {
    SCOPED_TRACE(slot.key);
    // The spaces at both ends and the trailing slash would reveal any trimming or normalising.
    const std::string value = std::string(" https://") + slot.key + ".example/ ";
    slot.set(urls, value);
    EXPECT_EQ(slot.get(urls), value);
    EXPECT_EQ(settings->getString(slot.key, ""), value);
    slot.set(urls, "");
    EXPECT_EQ(slot.get(urls), "");
    // Leaves a value that differs from slot to slot for the final loop to compare.
    slot.set(urls, slot.key);
  }
  // Each slot kept its own last value; other keys are untouched.
  for (const auto& slot : kSlots) EXPECT_EQ(slot.get(urls), slot.key);
  EXPECT_EQ(settings->getString("uniqueId", ""), "device");
}

}  // namespace
}  // namespace qor
