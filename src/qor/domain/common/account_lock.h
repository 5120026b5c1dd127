#pragma once

#include "qor/runtime/async_mutex.h"

namespace qor {

// Serialises the operations that change the signed-in account: the sign-ins, migration, profile
// refresh, subscriber switch and logout run one at a time, in arrival order. Reads and access
// checks never take it. One per process, owned by the composition root, which also holds it
// across processes on kLockFileName beside the secure store.
class AccountLock : public runtime::AsyncMutex {
 public:
  static constexpr char kLockFileName[] = ".qorsdk.account.lock";
};

}  // namespace qor
