#include "qor/data/core/local/mapper/subscriber_local_mapper.h"

namespace qor {

// isCurrent is copied as it is: which subsidiary is current is the cache store's decision.
db::SubscriberLocal SubscriberLocalMapper::mapDataToLocal(const SubscriberData& model) const {
  return db::SubscriberLocal{model.id, model.name, model.description, model.isCurrent};
}

SubscriberData SubscriberLocalMapper::mapLocalToData(const db::SubscriberLocal& local) const {
  return SubscriberData{local.id, local.name, local.description, local.isCurrent};
}

}  // namespace qor
