#pragma once

#include "qor/data/core/remote/models/response/user/subscriber_remote.h"
#include "qor/data/model/user/subscriber_data.h"

namespace qor {

// One subsidiary; null texts become empty and isCurrent is always false (the cache marks the
// current one).
class SubscriberRemoteMapper {
 public:
  SubscriberData map(const SubscriberRemote& model) const;
};

}  // namespace qor
