/*
 * Copies one decoded subsidiary into the data model, replacing its optional texts with plain ones.
 */
#include "qor/data/core/remote/mapper/subscriber_remote_mapper.h"

namespace qor {

SubscriberData SubscriberRemoteMapper::map(const SubscriberRemote& model) const {
  return SubscriberData{model.id, model.name.value_or(""), model.description.value_or(""), false};
}

}  // namespace qor
