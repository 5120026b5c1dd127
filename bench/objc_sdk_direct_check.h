#pragma once

// The access check as a C++ host makes it, straight on the API object, for the benchmark of the
// start-up object's interactors; in a .cpp file, away from Objective-C++.

#include <boost/asio.hpp>
#include <functional>
#include <memory>

#include "qor/api/features/user/qor_user_access.h"

namespace qor::bench {

// Starts `api`'s check of `feature` on `executor` (in a later turn); `done` gets its answer
// (false for a failure).
void startDirectCheck(const std::shared_ptr<QorUserAccess>& api, FeatureParams feature,
                      const boost::asio::any_io_executor& executor, std::function<void(bool)> done);

}  // namespace qor::bench
