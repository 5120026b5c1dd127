/*
 * Checks the texts a DeviceProviderImpl hands out, given three start-up strings and an optional
 * callback for the vendor id. The first test covers values fixed at construction, the other two
 * cover values that may differ from one read to the next. The tests share no state, so they can
 * run in any order.
 */
#include "objc/providers/device_provider_impl.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

namespace qor {
namespace {

TEST(DeviceProviderImpl, ClientValuesAreThePrefixesAndTheStartUpTextsUnchanged) {
  struct Case {
    std::string appVersion, token, description;
    std::string authorization, userAgent;
  };
  // The odd rows pin that nothing is trimmed or encoded: token "a b\n" gives "Basic a b\n".
  const Case cases[] = {
      {"1.2.3", "dG9rZW4=", "Pixel 7 / Android 14", "Basic dG9rZW4=", "ios/1.2.3"},
      {"", "", "", "Basic ", "ios/"},
      {" 2.0 ", "a b\n", "  ", "Basic a b\n", "ios/ 2.0 "},
  };
  for (const auto& c : cases) {
    DeviceProviderImpl provider(c.appVersion, c.token, c.description);
    EXPECT_EQ(provider.authorization(), c.authorization);
    EXPECT_EQ(provider.userAgent(), c.userAgent);
    EXPECT_EQ(provider.deviceDescription(), c.description);
  }
}

TEST(DeviceProviderImpl, EveryUniqueIdReadIsANewUpperCaseVersion4Uuid) {
  DeviceProviderImpl provider("1", "t", "d");
  const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
  const std::string first = provider.uniqueId();
  const std::string second = provider.uniqueId();
  EXPECT_TRUE(std::regex_match(first, uuid)) << first;
  EXPECT_TRUE(std::regex_match(second, uuid)) << second;
  EXPECT_NE(first, second);
}

TEST(DeviceProviderImpl, DeviceIdIsTheVendorIdReadAnewOrEmptyWithoutOne) {
  EXPECT_EQ(DeviceProviderImpl("1", "t", "d").deviceId(), "");
  EXPECT_EQ(DeviceProviderImpl("1", "t", "d", nullptr).deviceId(), "");

  std::optional<std::string> vendorId = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
  // The lambda captures by reference, so the reset below changes what the callback returns; a
  // value cached by the first deviceId() would fail the last check.
  DeviceProviderImpl provider("1", "t", "d", [&] { return vendorId; });
  EXPECT_EQ(provider.deviceId(), "6F9619FF-8B86-D011-B42D-00C04FC964FF");
  vendorId.reset();
  EXPECT_EQ(provider.deviceId(), "");
}

}  // namespace
}  // namespace qor
