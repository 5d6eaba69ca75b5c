#pragma once
// The error an ad event carries: a code and a text description.
#include <string>

namespace vt {

struct AdError {
  // The codes the simulated mediation reports.
  static constexpr int kNotInitialised = 501;
  static constexpr int kNoFill = 502;
  static constexpr int kShowFailed = 503;
  static constexpr int kNothingToShow = 504;
  static constexpr int kAlreadyShowing = 505;
  static constexpr int kNoNetwork = 506;

  int code = 0;
  std::string description;

  bool operator==(const AdError& other) const = default;
};

}  // namespace vt
