#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "qor/json/json_binding.h"
#include "qor/tools/record.h"

namespace qor {

// JSON body of the SSO client registration: the SSO identifier as the
// invitation key, the device's unique id and the device description.
// The client identifier identifies the device, so the text form masks it.
struct SsoClientRegisterRemoteParams {
  std::string invitationKey;
  std::string clientIdentifier;
  std::string clientDescription;

  static constexpr std::string_view kTypeName = "SsoClientRegisterRemoteParams";
  static constexpr auto kFields =
      std::tuple{field("invitationKey", &SsoClientRegisterRemoteParams::invitationKey),
                 secretField("clientIdentifier", &SsoClientRegisterRemoteParams::clientIdentifier),
                 field("clientDescription", &SsoClientRegisterRemoteParams::clientDescription)};

  static constexpr std::string_view kSerialName =
      "com.halvane.qorsdk.data.core.remote.models.params.sso.SsoClientRegisterRemoteParams";
  static constexpr auto kJsonElements = std::tuple{
      json::requiredKey("InvitationKey", &SsoClientRegisterRemoteParams::invitationKey),
      json::requiredKey("ClientIdentifier", &SsoClientRegisterRemoteParams::clientIdentifier),
      json::requiredKey("ClientDescription", &SsoClientRegisterRemoteParams::clientDescription)};

  QOR_RECORD(SsoClientRegisterRemoteParams)
};

}  // namespace qor
