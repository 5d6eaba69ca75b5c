/*
 * Ties a subscription to the life of a token, which holds its id and a weak reference to the
 * registry.
 */
#include "platform/ads/AdSubscription.h"

#include <utility>

#include "platform/ads/AdListenerRegistry.h"

namespace vt {

AdSubscription::AdSubscription(std::weak_ptr<AdListenerRegistry> registry, std::uint64_t id)
    : registry_(std::move(registry)), id_(id) {}

AdSubscription::~AdSubscription() { Reset(); }

AdSubscription::AdSubscription(const AdSubscription& /*other*/) {}

AdSubscription& AdSubscription::operator=(const AdSubscription& other) {
  // Assigning a token to itself must not end its subscription.
  if (this != &other) Reset();
  return *this;
}

AdSubscription::AdSubscription(AdSubscription&& other) noexcept
    : registry_(std::move(other.registry_)), id_(std::exchange(other.id_, 0)) {}

AdSubscription& AdSubscription::operator=(AdSubscription&& other) noexcept {
  if (this != &other) {
    Reset();
    registry_ = std::move(other.registry_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void AdSubscription::Reset() {
  // If the registry is already gone, lock gives null and there is nothing to remove; a repeated
  // Reset is harmless too.
  if (auto registry = registry_.lock()) registry->Remove(id_);
  registry_.reset();
  id_ = 0;
}

bool AdSubscription::Active() const {
  auto registry = registry_.lock();
  return registry && registry->Contains(id_);
}

}  // namespace vt
