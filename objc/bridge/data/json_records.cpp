/*
 * Turns three record types into JSON text, reads them back and describes their keys, through
 * explicit specialisations over the json codec. Decoding goes through one helper that turns a C++
 * exception into the failure half of the result. Two records are bound to JSON directly, while the
 * dashboard entry passes through a mirror struct in both directions.
 */
#include "bridge/data/json_records.h"

#include <cstdint>
#include <tuple>

namespace qor::objc {
namespace {

// The JSON form of a stored dashboard entry, which the row model itself leaves to its column
// adapter.
struct DashboardDataLocalJson {
  int32_t id;
  std::string name;

  static constexpr std::string_view kSerialName = local::DashboardDataLocal::kSerialName;
  // A key added here also needs its field in the row model and in both conversions below, which
  // copy the fields by position.
  static constexpr auto kJsonElements =
      std::tuple{json::requiredKey("id", &DashboardDataLocalJson::id),
                 json::requiredKey("name", &DashboardDataLocalJson::name)};
};

template <class Json, class T>
Decoded<T> decode(std::string_view text, T (*convert)(Json&&)) {
  Decoded<T> out;
  try {
    // The value is set only after parsing and conversion have both returned, so a result never
    // holds a value and a failure together.
    out.value.emplace(convert(json::decodeJson<Json>(text)));
  } catch (...) {
    out.failure = std::current_exception();
    // An Objective-C exception has no C++ object behind it: not ours to keep.
    if (!out.failure) throw;
  }
  return out;
}

// Identity conversion for records that are their own JSON form. Callers name T explicitly, which
// makes T&& a plain rvalue reference that fits the convert parameter.
template <class T>
T same(T&& value) {
  return std::move(value);
}

local::DashboardDataLocal fromJson(DashboardDataLocalJson&& json) {
  return {json.id, std::move(json.name)};
}

}  // namespace

template <>
std::string encodeJsonRecord(const local::DashboardDataLocal& record) {
  return json::encodeJson(DashboardDataLocalJson{record.id, record.name});
}

template <>
Decoded<local::DashboardDataLocal> decodeJsonRecord(std::string_view text) {
  return decode<DashboardDataLocalJson, local::DashboardDataLocal>(text, &fromJson);
}

template <>
json::RecordDescriptor describeJsonRecord<local::DashboardDataLocal>() {
  return json::describeJson<DashboardDataLocalJson>();
}

template <>
std::string encodeJsonRecord(const AuthTokenRemote& record) {
  return json::encodeJson(record);
}

template <>
Decoded<AuthTokenRemote> decodeJsonRecord(std::string_view text) {
  return decode<AuthTokenRemote, AuthTokenRemote>(text, &same<AuthTokenRemote>);
}

template <>
json::RecordDescriptor describeJsonRecord<AuthTokenRemote>() {
  return json::describeJson<AuthTokenRemote>();
}

template <>
std::string encodeJsonRecord(const SsoClientRegisterRemoteParams& record) {
  return json::encodeJson(record);
}

template <>
Decoded<SsoClientRegisterRemoteParams> decodeJsonRecord(std::string_view text) {
  return decode<SsoClientRegisterRemoteParams, SsoClientRegisterRemoteParams>(
      text, &same<SsoClientRegisterRemoteParams>);
}

template <>
json::RecordDescriptor describeJsonRecord<SsoClientRegisterRemoteParams>() {
  return json::describeJson<SsoClientRegisterRemoteParams>();
}

}  // namespace qor::objc
