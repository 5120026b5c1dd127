#pragma once

#include <cstdint>

#include "qor/runtime/async_mutex.h"

namespace qor {

// The lock under which stored tokens are renewed: the token refresh step of the HTTP client and
// the host's own token refresh take it, so one refresh token is never spent twice. One per
// process, owned by the composition root and handed to both.
//
// It also counts the refresh attempts that failed, so that a request that queued behind an
// attempt learns that attempt's outcome: read failedRefreshes() before queueing and compare once
// holding the lock. Whoever holds the lock and fails to renew calls noteFailedRefresh() before
// releasing it. Main queue only, like the lock.
//
// The composition root also holds it across processes on kLockFileName beside the secure store
// (an app and its extension share the tokens); failed attempts are counted in this process only.
class TokenRefreshLock : public runtime::AsyncMutex {
 public:
  static constexpr char kLockFileName[] = ".qorsdk.token-refresh.lock";

  std::uint64_t failedRefreshes() const { return failedRefreshes_; }
  void noteFailedRefresh() { ++failedRefreshes_; }

 private:
  std::uint64_t failedRefreshes_ = 0;
};

}  // namespace qor
