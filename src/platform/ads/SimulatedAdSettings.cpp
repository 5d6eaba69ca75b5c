/*
 * Provides the timing presets and turns option text into settings and back. The presets start from
 * the defaults in the struct and change only the fields they name, so load delay, report order and
 * reward stay at their defaults.
 */
#include "platform/ads/SimulatedAdSettings.h"

namespace vt {

SimulatedAdSettings SimulatedAdSettings::Headless(AdFill fill) {
  SimulatedAdSettings settings;
  settings.fill = fill;
  settings.videoSeconds = 1.0;
  settings.closeShownAfterSeconds = 0.0;
  settings.closesItself = true;
  return settings;
}

SimulatedAdSettings SimulatedAdSettings::Window(AdFill fill) {
  SimulatedAdSettings settings;
  settings.fill = fill;
  settings.videoSeconds = 5.0;
  settings.closeShownAfterSeconds = 2.0;
  settings.closesItself = false;
  return settings;
}

// Compares with FillName(), so both directions share one spelling; the match is exact, including
// case.
std::optional<AdFill> SimulatedAdSettings::ParseFill(std::string_view text) {
  for (AdFill fill : {AdFill::Fill, AdFill::NoFill, AdFill::Fail}) {
    if (FillName(fill) == text) return fill;
  }
  return std::nullopt;
}

// Cuts one word off the front per round. "closed,late" yields Closed, then LatePaid; "paid," is
// refused because an empty word follows the comma, and so is empty text. The count limits are
// checked after the last word.
std::optional<std::vector<AdReport>> SimulatedAdSettings::ParseReports(std::string_view text) {
  std::vector<AdReport> reports;
  int closed = 0;
  for (;;) {
    size_t comma = text.find(',');
    std::string_view word = text.substr(0, comma);
    if (word == "paid") {
      reports.push_back(AdReport::Paid);
    } else if (word == "late") {
      reports.push_back(AdReport::LatePaid);
    } else if (word == "closed") {
      reports.push_back(AdReport::Closed);
      ++closed;
    } else {
      return std::nullopt;
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (closed != 1 || reports.size() > kMaxReports) return std::nullopt;
  return reports;
}

std::string_view SimulatedAdSettings::FillName(AdFill fill) {
  switch (fill) {
    case AdFill::Fill: return "fill";
    case AdFill::NoFill: return "nofill";
    case AdFill::Fail: return "fail";
  }
  return "fill";
}

}  // namespace vt
