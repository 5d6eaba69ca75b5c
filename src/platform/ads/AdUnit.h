#pragma once
// The kinds of ad the mediation serves; Init() names the ones the app uses.
#include <string_view>

namespace vt {

enum class AdUnit { Interstitial, Banner, RewardedVideo };

// "interstitial", "banner" or "rewardedVideo", for log lines and recorded calls.
constexpr std::string_view AdUnitName(AdUnit unit) {
  switch (unit) {
    case AdUnit::Interstitial: return "interstitial";
    case AdUnit::Banner: return "banner";
    case AdUnit::RewardedVideo: return "rewardedVideo";
  }
  return "interstitial";
}

}  // namespace vt
