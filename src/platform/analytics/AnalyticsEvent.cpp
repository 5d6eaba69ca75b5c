/*
 * Builds analytics events as JSON objects and writes them out as text. The builders only return
 * values and keep no state, so the caller decides where an event goes. The secret key itself is
 * not passed in, only whether there was one.
 */
#include "platform/analytics/AnalyticsEvent.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vt {
namespace {

// The float as the shortest decimal that reads back as it ("0.1", not "0.100000001490116").
nlohmann::json ShortestNumber(float value) {
  // JSON has no notation for infinity or NaN, so such a value becomes null.
  if (!std::isfinite(value)) return nullptr;
  char text[32] = {};
  // to_chars() adds no terminating zero. The zero-filled buffer, with its last byte held back,
  // supplies the one that strtod() needs.
  std::to_chars(text, text + sizeof text - 1, value);
  return std::strtod(text, nullptr);
}

}  // namespace

nlohmann::json AnalyticsEvent::Initialize(const std::string& gameKey, bool secretKeyGiven) {
  return {{"event", "initialize"}, {"gameKey", gameKey}, {"secretKeyGiven", secretKeyGiven}};
}

nlohmann::json AnalyticsEvent::Progression(ProgressionStatus status,
                                           const std::string& progression1,
                                           const std::string& progression2,
                                           const std::string& progression3) {
  nlohmann::json names = nlohmann::json::array({progression1, progression2, progression3});
  // Only trailing names go: "Levels", "007", "" becomes two names, while "Levels", "", "7" keeps
  // its gap so positions hold. The first name stays even when empty.
  while (names.size() > 1 && names.back().get_ref<const std::string&>().empty()) {
    names.erase(names.size() - 1);
  }
  return {{"event", "progression"},
          {"status", std::string(StatusName(status))},
          {"progression", names}};
}

nlohmann::json AnalyticsEvent::Design(const std::string& eventId) {
  return {{"event", "design"}, {"id", eventId}};
}

nlohmann::json AnalyticsEvent::Design(const std::string& eventId, float value) {
  nlohmann::json event = Design(eventId);
  event["value"] = ShortestNumber(value);
  return event;
}

std::string_view AnalyticsEvent::StatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "start";
}

std::string AnalyticsEvent::ToLine(const nlohmann::json& event) {
  // An indent of -1 puts the object on one line, and line breaks inside strings are escaped.
  return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace vt
