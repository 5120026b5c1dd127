#pragma once

// The JSON codec of the three exported wire and column types, for their serializers. C++ only:
// reading catches the codec's failures, which an Objective-C++ file must not do.
//
// Writing gives compact JSON, keys in declaration order, and never fails. Reading follows the
// SDK's lenient reader (keys in any order, undeclared keys skipped) with every declared key
// required; a failure comes back as a value and never quotes the text.
// Stateless; any thread.

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "qor/data/core/local/models/user/dashboard_data_local.h"
#include "qor/data/core/remote/models/params/sso/sso_client_register_remote_params.h"
#include "qor/data/core/remote/models/response/auth/auth_token_remote.h"
#include "qor/json/json_binding.h"

namespace qor::objc {

template <class T>
struct Decoded {
  std::optional<T> value;
  std::exception_ptr failure;
};

// Only the specialisations below exist.
template <class T>
std::string encodeJsonRecord(const T& record);
template <class T>
Decoded<T> decodeJsonRecord(std::string_view text);
template <class T>
json::RecordDescriptor describeJsonRecord();

template <>
std::string encodeJsonRecord(const local::DashboardDataLocal& record);
template <>
Decoded<local::DashboardDataLocal> decodeJsonRecord(std::string_view text);
template <>
json::RecordDescriptor describeJsonRecord<local::DashboardDataLocal>();

template <>
std::string encodeJsonRecord(const AuthTokenRemote& record);
template <>
Decoded<AuthTokenRemote> decodeJsonRecord(std::string_view text);
template <>
json::RecordDescriptor describeJsonRecord<AuthTokenRemote>();

template <>
std::string encodeJsonRecord(const SsoClientRegisterRemoteParams& record);
template <>
Decoded<SsoClientRegisterRemoteParams> decodeJsonRecord(std::string_view text);
template <>
json::RecordDescriptor describeJsonRecord<SsoClientRegisterRemoteParams>();

}  // namespace qor::objc
