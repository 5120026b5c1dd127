#pragma once

// The application settings the host can ask about (QorUserAccess::isAppSettingsEnabled).

#include <array>
#include <cstdint>
#include <string_view>

#include "qor/tools/exceptions/enum_values.h"

namespace qor {

enum class AppSettingParams : int32_t {
  ASSET_FIRST_WORK_ORDER_CREATION,
};

// The entry's name, its text form.
std::string_view enumName(AppSettingParams entry);

template <>
struct EnumValues<AppSettingParams> {
  static constexpr std::array kAll{AppSettingParams::ASSET_FIRST_WORK_ORDER_CREATION};
};

}  // namespace qor
