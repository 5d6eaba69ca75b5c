#pragma once
// The ad-mediation service: rewarded videos, interstitials and a banner, with their events.
//
// No event is ever delivered from inside a call: calls and timers queue events, and Pump(),
// which the engine calls on the main thread between frames, delivers them to the listeners.
#include <string>
#include <vector>

#include "platform/ads/AdListener.h"
#include "platform/ads/AdSubscription.h"
#include "platform/ads/AdUnit.h"
#include "platform/ads/BannerLayout.h"

namespace vt {

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  // Starts the service with the app key and the ad units the app uses. Calling it again, as
  // every load of the game scene does, is harmless.
  virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
  // Follows the device's network state, so that availability drops while it is offline.
  virtual void TrackNetworkState(bool track) = 0;
  // Tells the service that the app was paused (backgrounded, focus lost) or resumed.
  virtual void SetPaused(bool paused) = 0;

  // True when a rewarded video is loaded and can be shown now.
  virtual bool IsRewardedVideoAvailable() const = 0;
  // Shows a rewarded video for the placement; the outcome arrives as events.
  virtual void ShowRewardedVideo(const std::string& placement) = 0;

  // Requests an interstitial; InterstitialReady or InterstitialLoadFailed follows.
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  // Shows the loaded interstitial; the outcome arrives as events.
  virtual void ShowInterstitial() = 0;

  // Requests a banner; BannerLoaded or BannerLoadFailed follows.
  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  // Shows or hides the banner (a banner displayed before it loads appears once it has).
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;

  // Registers the listener until the returned token ends.
  virtual AdSubscription Subscribe(AdListener listener) = 0;
  // Advances the service to NOWSECONDS (a clock that never goes back) and delivers the queued
  // events. Events that handlers cause are delivered by the next Pump(). A handler may call the
  // mediation and end or make subscriptions, but must not destroy the mediation.
  virtual void Pump(double nowSeconds) = 0;
};

}  // namespace vt
