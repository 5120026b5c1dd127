/*
 * Keeps a select's listeners and enters or leaves the registry under the same lock, so a first
 * addition and a last removal cannot cross.
 */
#include "qor/db/query.h"

#include <algorithm>

namespace qor::db {

void QueryBase::addListener(std::shared_ptr<QueryListener> listener) {
  std::lock_guard lock(mutex_);
  if (listeners_.empty()) info_.registry->add(shared_from_this());
  listeners_.push_back(std::move(listener));
}

// Takes out one entry per call, so a listener added twice must be removed twice.
void QueryBase::removeListener(const std::shared_ptr<QueryListener>& listener) {
  std::lock_guard lock(mutex_);
  auto found = std::find(listeners_.begin(), listeners_.end(), listener);
  if (found == listeners_.end()) return;
  listeners_.erase(found);
  if (listeners_.empty()) info_.registry->remove(this);
}

void QueryBase::notifyDataChanged() {
  std::vector<std::shared_ptr<QueryListener>> listeners;
  {
    std::lock_guard lock(mutex_);
    // Copied so that a callback may add or remove listeners without locking mutex_ twice.
    listeners = listeners_;
  }
  for (const auto& listener : listeners) listener->queryResultsChanged();
}

std::string QueryBase::toString() const {
  std::string text(info_.fileLabel);
  text += ':';
  text += info_.queryLabel;
  return text;
}

}  // namespace qor::db
