// Feeds arbitrary bytes to the lenient reader and to the body readers built on
// it. Besides the sanitizers' checks: only the reader's own failures may come
// out, and whatever reads as a body must write and read back as the same body.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "qor/data/core/remote/models/response/auth/auth_token_remote.h"
#include "qor/data/core/remote/models/response/error/error_code_remote.h"
#include "qor/data/core/remote/models/response/user/dashboards/app_settings_remote.h"
#include "qor/data/core/remote/models/response/user/features_remote.h"
#include "qor/data/core/remote/models/response/user/subscriber_remote.h"
#include "qor/data/core/remote/models/response/user/user_permissions_remote.h"
#include "qor/data/core/remote/models/response/user/user_profile_main_remote.h"
#include "qor/json/json_binding.h"
#include "qor/json/lenient_json_reader.h"

namespace {

using qor::json::SerializationException;

template <class T, class Equal>
void roundTrip(std::string_view text, Equal equal) {
  T first;
  try {
    first = qor::json::decodeJson<T>(text);
  } catch (const SerializationException&) {
    return;
  }
  const std::string written = qor::json::encodeJson(first);
  if (!equal(qor::json::decodeJson<T>(written), first)) std::abort();
}

template <class T>
void roundTrip(std::string_view text) {
  roundTrip<T>(text, [](const T& a, const T& b) { return a == b; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    qor::json::readLenientJson(text);
  } catch (const SerializationException&) {
    return 0;
  }
  roundTrip<qor::UserProfileMainRemote>(text);
  roundTrip<std::vector<qor::SubscriberRemote>>(text);
  roundTrip<qor::ErrorCodeRemote>(text);
  roundTrip<qor::FeaturesRemote>(text);
  roundTrip<qor::UserPermissionsRemote>(text);
  roundTrip<qor::AppSettingsRemote>(text);
  roundTrip<qor::AuthTokenRemote>(text, [](const auto& a, const auto& b) {
    return a.token == b.token && a.tokenType == b.tokenType && a.refreshToken == b.refreshToken;
  });
  return 0;
}
