/*
 * Supplies a user access object whose three checks complete with true without suspending, so a
 * benchmark using it measures the calling layers and no lookup.
 */
#include "objc_bench_user_access.h"

namespace qor::bench {

namespace {

class InstantUserAccess final : public QorUserAccess {
 public:
  asio::awaitable<bool> isFeatureEnabled(FeatureParams) override { co_return true; }
  asio::awaitable<bool> isPermissionGranted(UserPermissionParams) override { co_return true; }
  asio::awaitable<bool> isAppSettingsEnabled(AppSettingParams) override { co_return true; }
};

}  // namespace

std::shared_ptr<QorUserAccess> makeInstantUserAccess() {
  return std::make_shared<InstantUserAccess>();
}

}  // namespace qor::bench
