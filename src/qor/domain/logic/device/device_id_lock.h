#pragma once

#include "qor/runtime/async_mutex.h"

namespace qor {

// Serialises the generate-and-store step of GetDeviceIdUseCase, whose objects are made anew for
// every request: overlapping calls on a device without a platform id then store and return one
// id, not one each. One per process, owned by the composition root.
class DeviceIdLock : public runtime::AsyncMutex {};

}  // namespace qor
