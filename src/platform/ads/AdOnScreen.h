#pragma once
// The full-screen ad that the simulated mediation is showing, for the window to draw.
#include "platform/ads/AdUnit.h"

namespace vt {

struct AdOnScreen {
  AdUnit kind = AdUnit::RewardedVideo;  // RewardedVideo or Interstitial
  double secondsLeft = 0.0;             // of the countdown; 0 once the ad has run its length
  bool closeShown = false;              // the close control is shown and CloseAd() works
};

}  // namespace vt
