/*
 * Names a setting by its numeric value; at() throws std::out_of_range for anything but 0, the
 * single entry.
 */
#include "qor/api/features/user/model/params/app_setting_params.h"

#include <cstddef>

namespace qor {
namespace {

constexpr std::array<std::string_view, 1> kAppSettingNames{
    "ASSET_FIRST_WORK_ORDER_CREATION",
};

}  // namespace

std::string_view enumName(AppSettingParams entry) {
  return kAppSettingNames.at(static_cast<std::size_t>(entry));
}

}  // namespace qor
