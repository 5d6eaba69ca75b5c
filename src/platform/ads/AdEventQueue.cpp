#include "platform/ads/AdEventQueue.h"

#include <utility>

#include "platform/core/Log.h"

namespace vt {

AdEventQueue::AdEventQueue() : registry_(std::make_shared<AdListenerRegistry>()) {}

AdSubscription AdEventQueue::Subscribe(AdListener listener) {
  return AdSubscription(registry_, registry_->Add(std::move(listener)));
}

void AdEventQueue::Push(AdEvent event) { queued_.push_back(std::move(event)); }

void AdEventQueue::Deliver() {
  if (delivering_) return;
  delivering_ = true;
  struct LowerOnExit {
    bool& flag;
    ~LowerOnExit() { flag = false; }
  } lower{delivering_};
  std::vector<AdEvent> batch = std::exchange(queued_, {});
  for (const AdEvent& event : batch) DeliverOne(event);
}

// A listener removed by an earlier handler of the same event is skipped; one added by a
// handler hears the events after this one.
void AdEventQueue::DeliverOne(const AdEvent& event) {
  Log(event.Describe());
  for (const auto& [id, listener] : registry_->Snapshot()) {
    if (registry_->Contains(id)) listener->Handle(event);
  }
}

std::size_t AdEventQueue::ListenerCount() const { return registry_->Size(); }

}  // namespace vt
