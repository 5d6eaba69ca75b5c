/*
 * Keeps listeners in a map keyed by rising ids, so walking the map gives subscription order.
 */
#include "platform/ads/AdListenerRegistry.h"

namespace vt {

AdListenerRegistry::Id AdListenerRegistry::Add(AdListener listener) {
  // Ids start at 1, which leaves 0 free for empty tokens.
  Id id = next_++;
  listeners_.emplace(id, std::make_shared<const AdListener>(std::move(listener)));
  return id;
}

void AdListenerRegistry::Remove(Id id) { listeners_.erase(id); }

bool AdListenerRegistry::Contains(Id id) const { return listeners_.contains(id); }

std::size_t AdListenerRegistry::Size() const { return listeners_.size(); }

std::vector<AdListenerRegistry::Entry> AdListenerRegistry::Snapshot() const {
  return {listeners_.begin(), listeners_.end()};
}

}  // namespace vt
