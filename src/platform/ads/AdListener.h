#pragma once
// What a subscriber wants to hear from the ad mediation: one handler per event, each optional.
// Handlers run on the main thread, from AdMediation::Pump(), never from inside another call.
#include <functional>

#include "platform/ads/AdError.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdPlacement.h"

namespace vt {

struct AdListener {
  std::function<void()> rewardedVideoOpened;
  std::function<void()> rewardedVideoClosed;
  std::function<void(bool available)> rewardedVideoAvailabilityChanged;
  std::function<void()> rewardedVideoStarted;
  std::function<void()> rewardedVideoEnded;
  // The video has paid; the placement carries the service's reward name and amount.
  std::function<void(const AdPlacement& placement)> rewardedVideoRewarded;
  std::function<void(const AdError& error)> rewardedVideoShowFailed;
  std::function<void(const AdPlacement& placement)> rewardedVideoClicked;

  std::function<void()> interstitialReady;
  std::function<void(const AdError& error)> interstitialLoadFailed;
  std::function<void()> interstitialShowSucceeded;
  std::function<void(const AdError& error)> interstitialShowFailed;
  std::function<void()> interstitialClicked;
  std::function<void()> interstitialOpened;
  std::function<void()> interstitialClosed;

  std::function<void()> bannerLoaded;
  std::function<void(const AdError& error)> bannerLoadFailed;
  std::function<void()> bannerClicked;
  std::function<void()> bannerScreenPresented;
  std::function<void()> bannerScreenDismissed;
  std::function<void()> bannerLeftApplication;

  // Calls the handler of the event's kind with its payload, if that handler is set.
  void Handle(const AdEvent& event) const;
};

}  // namespace vt
