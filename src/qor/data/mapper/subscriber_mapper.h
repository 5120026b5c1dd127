#pragma once

#include "qor/api/features/user/model/response/subscriber.h"
#include "qor/data/model/user/subscriber_data.h"

namespace qor {

// A cached subsidiary as the host sees it. Stateless and pure; any thread.
class SubscriberMapper {
 public:
  Subscriber map(const SubscriberData& data) const;
};

}  // namespace qor
