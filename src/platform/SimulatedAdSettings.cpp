/*
 * Supplies two presets for simulated ads, one that closes itself and one that waits to be closed,
 * and converts fill outcomes to and from text.
 */
#include "platform/SimulatedAdSettings.h"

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

std::optional<AdFill> SimulatedAdSettings::ParseFill(std::string_view text) {
  // Parsing compares with FillName, so both directions share one spelling and the match is
  // case-sensitive. A new outcome must be added to this list too.
  for (AdFill fill : {AdFill::Fill, AdFill::NoFill, AdFill::Fail}) {
    if (FillName(fill) == text) return fill;
  }
  return std::nullopt;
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
