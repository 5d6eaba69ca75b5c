#pragma once
// The JSON objects that record analytics events, the same for the file and the test double:
//   {"event": "initialize", "gameKey": "...", "secretKeyGiven": true}
//   {"event": "progression", "status": "start", "progression": ["Levels", "007"]}
//   {"event": "design", "id": "gamedata:clickonrevivebtn"}  (with "value": 2.5 when given;
//                                                            null when not finite)
// Trailing empty progression names are left out of the list.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/analytics/Analytics.h"

namespace vt {

class AnalyticsEvent {
 public:
  static nlohmann::json Initialize(const std::string& gameKey, bool secretKeyGiven);
  static nlohmann::json Progression(ProgressionStatus status, const std::string& progression1,
                                    const std::string& progression2,
                                    const std::string& progression3);
  static nlohmann::json Design(const std::string& eventId);
  static nlohmann::json Design(const std::string& eventId, float value);
  // "start", "complete" or "fail".
  static std::string_view StatusName(ProgressionStatus status);
  // One line of text for the object; text that is not valid UTF-8 is replaced, never thrown.
  static std::string ToLine(const nlohmann::json& event);
};

}  // namespace vt
