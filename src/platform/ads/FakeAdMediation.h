#pragma once
// The ad mediation of game-code tests: it records every call, answers the availability
// questions as the test sets them, and delivers the events the test queues on the next Pump().
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdEventQueue.h"
#include "platform/ads/AdMediation.h"

namespace vt {

class FakeAdMediation final : public AdMediation {
 public:
  void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
  void TrackNetworkState(bool track) override;
  void SetPaused(bool paused) override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo(const std::string& placement) override;
  void LoadInterstitial() override;
  bool IsInterstitialReady() const override;
  void ShowInterstitial() override;
  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DisplayBanner() override;
  void HideBanner() override;
  AdSubscription Subscribe(AdListener listener) override;
  // Delivers the queued events; the time is only recorded.
  void Pump(double nowSeconds) override;

  // The answers of IsRewardedVideoAvailable() and IsInterstitialReady(); false until set.
  void SetRewardedVideoAvailable(bool available);
  void SetInterstitialReady(bool ready);
  // Queues an event for the next Pump(), as the service would.
  void Queue(AdEvent event);

  // Every call but the queries and Pump, one line each, e.g. "ShowRewardedVideo revive",
  // "LoadBanner smart bottom", "Init 0a1b2c3d interstitial,banner,rewardedVideo".
  const std::vector<std::string>& Calls() const;
  // How many recorded calls have NAME as their first word.
  int CallCount(std::string_view name) const;
  // How many subscriptions are live.
  std::size_t ListenerCount() const;

 private:
  AdEventQueue events_;
  std::vector<std::string> calls_;
  bool rewardedAvailable_ = false;
  bool interstitialReady_ = false;
};

}  // namespace vt
