#pragma once

#include <string_view>

namespace qor {

struct CommonKeys {
  // Tag of every log line of the HTTP client.
  static constexpr std::string_view kHttpClientTag = "QorSdkHttpClient";
};

}  // namespace qor
