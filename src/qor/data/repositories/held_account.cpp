/*
 * Installs a snapshot and ties its removal to the returned hold.
 */
#include "qor/data/repositories/held_account.h"

#include <utility>

namespace qor {

AccountHold HeldAccount::hold(std::shared_ptr<HeldAccount> self,
                              std::shared_ptr<const Snapshot> snapshot) {
  // Must precede the next line, which moves `self` away.
  self->current_ = std::move(snapshot);
  return AccountHold([self = std::move(self)] { self->current_.reset(); });
}

}  // namespace qor
