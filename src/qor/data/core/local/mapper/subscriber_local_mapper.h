#pragma once

#include "qor/data/model/user/subscriber_data.h"
#include "qor/db/subscriber_local.h"

namespace qor {

// Converts between SubscriberData and the stored row db::SubscriberLocal, field for field; the two
// directions are exact inverses. Stateless: one instance serves the whole process, from any thread.
class SubscriberLocalMapper {
 public:
  db::SubscriberLocal mapDataToLocal(const SubscriberData& model) const;
  SubscriberData mapLocalToData(const db::SubscriberLocal& local) const;
};

}  // namespace qor
