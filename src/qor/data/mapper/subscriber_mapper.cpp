/*
 * Converts one cached subsidiary per call through the by-name field copy, without renames.
 */
#include "qor/data/mapper/subscriber_mapper.h"

#include "qor/data/core/local/mapper/field_copy.h"

namespace qor {

Subscriber SubscriberMapper::map(const SubscriberData& data) const {
  return local::copyFieldsByName<Subscriber>(data);
}

}  // namespace qor
