#pragma once
// The live subscriptions of one ad mediation, in the order they were made.
// Shared with the AdSubscription tokens, which may outlive the mediation.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ads/AdListener.h"

namespace vt {

class AdListenerRegistry {
 public:
  using Id = std::uint64_t;
  using Entry = std::pair<Id, std::shared_ptr<const AdListener>>;

  // Registers the listener; ids are never reused.
  Id Add(AdListener listener);
  // Unregisters; an unknown id is ignored.
  void Remove(Id id);
  bool Contains(Id id) const;
  std::size_t Size() const;
  // The listeners now registered, oldest first. Holding an entry keeps its listener alive, so a
  // handler that ends its own subscription is not destroyed while it runs.
  std::vector<Entry> Snapshot() const;

 private:
  std::map<Id, std::shared_ptr<const AdListener>> listeners_;
  Id next_ = 1;
};

}  // namespace vt
