/*
 * Launches one feature check as a coroutine and folds its exception or answer into one bool.
 */
#include "objc_sdk_direct_check.h"

#include <exception>
#include <utility>

namespace qor::bench {

void startDirectCheck(const std::shared_ptr<QorUserAccess>& api, FeatureParams feature,
                      const boost::asio::any_io_executor& executor,
                      std::function<void(bool)> done) {
  // The completion handler holds `api`, so the object outlives its coroutine even if the caller
  // drops its reference.
  boost::asio::co_spawn(executor, api->isFeatureEnabled(feature),
                        [api, done = std::move(done)](std::exception_ptr failure, bool enabled) {
                          done(!failure && enabled);
                        });
}

}  // namespace qor::bench
