/*
 * Declares the feature switches as a numbered enum and lists them a second time for code that
 * needs to walk through them. The enum's order is shared with the name table behind enumName(),
 * while kAll is a separate list that the compiler does not check against the enum. Adding,
 * removing or moving an entry therefore means changing all three together.
 */
#pragma once

// The feature switches the host can ask about (QorUserAccess::isFeatureEnabled).

#include <array>
#include <cstdint>
#include <string_view>

#include "qor/tools/exceptions/enum_values.h"

namespace qor {

// Values are implicit and run from 0 without gaps, which lets enumName() use them as indexes.
// Inserting an entry in the middle shifts every later value by one, and the names must shift with
// it.
enum class FeatureParams : int32_t {
  UNIVERSAL,
  ACCOUNT_PAYABLE_MANAGER,
  MLP_INFO,
  DASHBOARD,
  PROPOSALS,
  ALERTS,
  DECISION_ENGINE,
  FEEDBACK,
  ASSET_TAGGING,
  CREATE_WO_BY_ASSET_TAG,
  SEND_AUDIT,
  PROPOSALS_APPROVE_REASON,
  VIDEO_CAPABILITY,
  DECISION_TREE_DASH,
  PROPOSALS_ASSIGN_REASON,
  PROVIDER_FEEDBACK,
  SHOW_REVIEWS_COUNTER,
  INVENTORY_MANAGEMENT,
  EULA_LOGIN,
  SHOW_ASSIGNED_TECHNICIANS,
  APP_TUTORIAL,
  SITE_PLANNING_V2,
  DO_NOT_DISPATCH,
  FEEDBACK_CUSTOM_QUESTIONS,
  BADGE_SCANNING,
  WEATHER_TYPE,
  BADGE,
  CHECK_LIST_ASSET_TASKS,
  PROPOSALS_FUNCTIONALITY,
  IGNORE_ASSET_TYPE_ID,
  POWER_USER_LIGHT,
  EULA_SIGN_OFF,
  // Value 32, the last index of the 33 names; an entry appended after it needs a larger name
  // table.
  ASSET_FIRST_MOBILE,
};

// The entry's name, its text form.
std::string_view enumName(FeatureParams entry);

// This specialization must be visible before EnumValues<FeatureParams> is first used.
template <>
struct EnumValues<FeatureParams> {
  // Element type and size are deduced from the initializer, here 33 entries. A feature left out
  // still compiles and is simply absent for anyone iterating kAll.
  static constexpr std::array kAll{FeatureParams::UNIVERSAL,
                                   FeatureParams::ACCOUNT_PAYABLE_MANAGER,
                                   FeatureParams::MLP_INFO,
                                   FeatureParams::DASHBOARD,
                                   FeatureParams::PROPOSALS,
                                   FeatureParams::ALERTS,
                                   FeatureParams::DECISION_ENGINE,
                                   FeatureParams::FEEDBACK,
                                   FeatureParams::ASSET_TAGGING,
                                   FeatureParams::CREATE_WO_BY_ASSET_TAG,
                                   FeatureParams::SEND_AUDIT,
                                   FeatureParams::PROPOSALS_APPROVE_REASON,
                                   FeatureParams::VIDEO_CAPABILITY,
                                   FeatureParams::DECISION_TREE_DASH,
                                   FeatureParams::PROPOSALS_ASSIGN_REASON,
                                   FeatureParams::PROVIDER_FEEDBACK,
                                   FeatureParams::SHOW_REVIEWS_COUNTER,
                                   FeatureParams::INVENTORY_MANAGEMENT,
                                   FeatureParams::EULA_LOGIN,
                                   FeatureParams::SHOW_ASSIGNED_TECHNICIANS,
                                   FeatureParams::APP_TUTORIAL,
                                   FeatureParams::SITE_PLANNING_V2,
                                   FeatureParams::DO_NOT_DISPATCH,
                                   FeatureParams::FEEDBACK_CUSTOM_QUESTIONS,
                                   FeatureParams::BADGE_SCANNING,
                                   FeatureParams::WEATHER_TYPE,
                                   FeatureParams::BADGE,
                                   FeatureParams::CHECK_LIST_ASSET_TASKS,
                                   FeatureParams::PROPOSALS_FUNCTIONALITY,
                                   FeatureParams::IGNORE_ASSET_TYPE_ID,
                                   FeatureParams::POWER_USER_LIGHT,
                                   FeatureParams::EULA_SIGN_OFF,
                                   FeatureParams::ASSET_FIRST_MOBILE};
};

}  // namespace qor
