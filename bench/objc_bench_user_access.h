#pragma once

// A QorUserAccess answering every check at once, for the benchmarks of the Objective-C surface.
// Its coroutines live in objc_bench_user_access.cpp, away from Objective-C++.

#include <memory>

#include "qor/api/features/user/qor_user_access.h"

namespace qor::bench {

std::shared_ptr<QorUserAccess> makeInstantUserAccess();

}  // namespace qor::bench
