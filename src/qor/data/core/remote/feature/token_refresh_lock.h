#pragma once

#include "qor/runtime/async_mutex.h"

namespace qor {

// The lock under which stored tokens are renewed: the token refresh step of the HTTP client and
// the host's own token refresh take it, so one refresh token is never spent twice. One per
// process, owned by the composition root and handed to both.
class TokenRefreshLock : public runtime::AsyncMutex {};

}  // namespace qor
