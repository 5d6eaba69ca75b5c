#pragma once
// One event of the ad mediation with its payload. Which payload field is meaningful depends on
// the kind: `available` for the availability change, `error` for the failures, `placement` for
// the rewarded and clicked reports of a rewarded video.
#include <string>
#include <string_view>

#include "platform/ads/AdError.h"
#include "platform/ads/AdPlacement.h"

namespace vt {

enum class AdEventKind {
  RewardedVideoOpened,
  RewardedVideoClosed,
  RewardedVideoAvailabilityChanged,
  RewardedVideoStarted,
  RewardedVideoEnded,
  RewardedVideoRewarded,
  RewardedVideoShowFailed,
  RewardedVideoClicked,
  InterstitialReady,
  InterstitialLoadFailed,
  InterstitialShowSucceeded,
  InterstitialShowFailed,
  InterstitialClicked,
  InterstitialOpened,
  InterstitialClosed,
  BannerLoaded,
  BannerLoadFailed,
  BannerClicked,
  BannerScreenPresented,
  BannerScreenDismissed,
  BannerLeftApplication,
};

struct AdEvent {
  AdEventKind kind = AdEventKind::RewardedVideoOpened;
  bool available = false;
  AdError error;
  AdPlacement placement;

  // An event without payload.
  static AdEvent Of(AdEventKind kind);
  // RewardedVideoAvailabilityChanged with the new availability.
  static AdEvent Availability(bool available);
  // A failure event (load or show failed) with its error.
  static AdEvent Failure(AdEventKind kind, int code, std::string description);
  // RewardedVideoRewarded or RewardedVideoClicked with the placement.
  static AdEvent ForPlacement(AdEventKind kind, AdPlacement placement);

  // The kind's name as log lines show it, e.g. "RewardedVideoShowFailed".
  static std::string_view Name(AdEventKind kind);
  // The debug log line of the event: its name and, where present, the payload.
  std::string Describe() const;

  bool operator==(const AdEvent& other) const = default;
};

}  // namespace vt
