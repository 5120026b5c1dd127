#import "bridge/db/host_column_adapters.h"

#import "bridge/data/data_values.h"
#include "bridge/db/opaque_objc_ref.h"
#import "bridge/db/row_values.h"
#import "bridge/strings.h"

namespace qor::objc {
namespace {

// No autorelease pool of our own here: an exception the adapter raises is autoreleased, and
// draining a pool while it unwinds would free it under the catcher.
template <class T>
class HostColumnAdapter final : public db::ColumnAdapter<T, std::string> {
 public:
  using ToObjc = id (*)(const T&);
  using ToCpp = T (*)(id);

  HostColumnAdapter(id<Qor_sdkColumnAdapter> adapter, ToObjc toObjc, ToCpp toCpp)
      : adapter_(adapter), toObjc_(toObjc), toCpp_(toCpp) {}

  std::string encode(const T& value) const override {
    id stored = [host() encodeValue:toObjc_(value)];
    return toCpp(static_cast<NSString*>(expectKind(stored, [NSString class])));
  }

  T decode(const std::string& databaseValue) const override {
    return toCpp_([host() decodeDatabaseValue:toObjc(databaseValue)]);
  }

 private:
  id<Qor_sdkColumnAdapter> host() const { return objectOf(adapter_); }

  OpaqueObjcRef adapter_;
  ToObjc toObjc_;
  ToCpp toCpp_;
};

id rolesObject(const std::vector<int32_t>& roles) { return rolesToObjc(roles); }

id dashboardsObject(const std::vector<local::DashboardDataLocal>& dashboards) {
  return dashboardsToObjc(dashboards);
}

}  // namespace

std::shared_ptr<const db::UserLocal::Adapter> toCppAdapter(Qor_sdkUserLocalAdapter* adapter) {
  Qor_sdkUserLocalAdapter* checked = expectKind(adapter, [Qor_sdkUserLocalAdapter class]);
  id<Qor_sdkColumnAdapter> roles = requireObject([checked rolesAdapter], "the roles adapter");
  id<Qor_sdkColumnAdapter> dashboards =
      requireObject([checked dashboardsAdapter], "the dashboards adapter");
  return std::make_shared<const db::UserLocal::Adapter>(
      std::make_shared<HostColumnAdapter<std::vector<int32_t>>>(roles, &rolesObject, &rolesToCpp),
      std::make_shared<HostColumnAdapter<std::vector<local::DashboardDataLocal>>>(
          dashboards, &dashboardsObject, &dashboardsToCpp));
}

}  // namespace qor::objc
