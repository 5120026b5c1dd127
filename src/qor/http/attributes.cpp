/*
 * Finds and removes entries by comparing key addresses in a linear scan, so another key with an
 * equal name never matches.
 */
#include "qor/http/attributes.h"

#include <algorithm>

namespace qor::http {

bool Attributes::contains(const AttributeKeyBase& key) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& entry) { return entry.first == &key; });
}

void Attributes::remove(const AttributeKeyBase& key) {
  // Removing an absent key changes nothing; the remaining entries keep the order keys() reports.
  std::erase_if(entries_, [&](const auto& entry) { return entry.first == &key; });
}

std::vector<const AttributeKeyBase*> Attributes::keys() const {
  std::vector<const AttributeKeyBase*> result;
  result.reserve(entries_.size());
  for (const auto& entry : entries_) result.push_back(entry.first);
  return result;
}

}  // namespace qor::http
