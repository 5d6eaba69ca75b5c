/*
 * Turns analytics calls into JSON objects built by AnalyticsEvent and appends them to one vector
 * in call order. Events() exposes that vector itself, so a later call may invalidate iterators
 * into it.
 */
#include "platform/analytics/MemoryAnalytics.h"

#include "platform/analytics/AnalyticsEvent.h"

namespace vt {

void MemoryAnalytics::Initialize(const std::string& gameKey, const std::string& secretKey) {
  if (initialized_) return;
  initialized_ = true;
  // Passes on only whether the secret key is non-empty, so the key itself never enters the
  // recorded events.
  events_.push_back(AnalyticsEvent::Initialize(gameKey, !secretKey.empty()));
}

void MemoryAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                       const std::string& progression2,
                                       const std::string& progression3) {
  events_.push_back(AnalyticsEvent::Progression(status, progression1, progression2, progression3));
}

void MemoryAnalytics::DesignEvent(const std::string& eventId) {
  events_.push_back(AnalyticsEvent::Design(eventId));
}

void MemoryAnalytics::DesignEvent(const std::string& eventId, float value) {
  events_.push_back(AnalyticsEvent::Design(eventId, value));
}

const std::vector<nlohmann::json>& MemoryAnalytics::Events() const { return events_; }

}  // namespace vt
