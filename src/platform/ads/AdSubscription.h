#pragma once
// The token of one subscription to ad events. Destroying or resetting it ends the subscription,
// so a behaviour that keeps its token as a member never hears an event after it is gone.
// Copying yields an empty token: a behaviour copied with its object must subscribe anew.
#include <cstdint>
#include <memory>

namespace vt {

class AdListenerRegistry;

class AdSubscription {
 public:
  AdSubscription() = default;
  AdSubscription(std::weak_ptr<AdListenerRegistry> registry, std::uint64_t id);
  ~AdSubscription();

  // Both give an empty token; the target's own subscription ends first.
  AdSubscription(const AdSubscription& other);
  AdSubscription& operator=(const AdSubscription& other);
  // The subscription moves; the source becomes empty.
  AdSubscription(AdSubscription&& other) noexcept;
  AdSubscription& operator=(AdSubscription&& other) noexcept;

  // Ends the subscription now (safe inside an event handler, also the listener's own).
  void Reset();
  // True while the subscription is registered with a live mediation.
  bool Active() const;

 private:
  std::weak_ptr<AdListenerRegistry> registry_;
  std::uint64_t id_ = 0;
};

}  // namespace vt
