#pragma once
// Queued ad events and their subscribers: the delivery half that every mediation shares.
// Events are pushed by the mediation's calls and timers and delivered only by Deliver().
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdListener.h"
#include "platform/ads/AdListenerRegistry.h"
#include "platform/ads/AdSubscription.h"

namespace vt {

class AdEventQueue {
 public:
  AdEventQueue();

  // Registers the listener until the returned token ends.
  AdSubscription Subscribe(AdListener listener);
  // Queues the event for the next Deliver().
  void Push(AdEvent event);
  // Delivers, in order, the events queued before the call, each with one debug log line, to
  // the listeners subscribed when the event comes up. Events that handlers cause wait for the
  // next call; a nested call from a handler does nothing.
  void Deliver();
  std::size_t ListenerCount() const;

 private:
  void DeliverOne(const AdEvent& event);

  std::shared_ptr<AdListenerRegistry> registry_;
  std::vector<AdEvent> queued_;
  bool delivering_ = false;
};

}  // namespace vt
