#pragma once
// Analytics that only records the events, as the same JSON objects the file gets: the double
// of tests and the source of the state dump's "analytics" list.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/Analytics.h"

namespace vt {

class MemoryAnalytics final : public Analytics {
 public:
  // Records the first call only, as the file does.
  void Initialize(const std::string& gameKey, const std::string& secretKey) override;
  void ProgressionEvent(ProgressionStatus status, const std::string& progression1,
                        const std::string& progression2, const std::string& progression3) override;
  void DesignEvent(const std::string& eventId) override;
  void DesignEvent(const std::string& eventId, float value) override;

  // The recorded events, oldest first.
  const std::vector<nlohmann::json>& Events() const;

 private:
  std::vector<nlohmann::json> events_;
  bool initialized_ = false;
};

}  // namespace vt
