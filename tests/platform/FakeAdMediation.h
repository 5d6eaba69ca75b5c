#pragma once
// The ad mediation of game-code tests: it records every call, answers the availability
// questions as the test sets them, and delivers the events the test queues on the next Pump().
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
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

inline void FakeAdMediation::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
  std::string line = "Init " + appKey + " ";
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (i > 0) line += ",";
    line += AdUnitName(units[i]);
  }
  calls_.push_back(line);
}

inline void FakeAdMediation::TrackNetworkState(bool track) {
  calls_.push_back(track ? "TrackNetworkState true" : "TrackNetworkState false");
}

inline void FakeAdMediation::SetPaused(bool paused) {
  calls_.push_back(paused ? "SetPaused true" : "SetPaused false");
}

inline bool FakeAdMediation::IsRewardedVideoAvailable() const { return rewardedAvailable_; }

inline void FakeAdMediation::ShowRewardedVideo(const std::string& placement) {
  calls_.push_back("ShowRewardedVideo " + placement);
}

inline void FakeAdMediation::LoadInterstitial() { calls_.push_back("LoadInterstitial"); }

inline bool FakeAdMediation::IsInterstitialReady() const { return interstitialReady_; }

inline void FakeAdMediation::ShowInterstitial() { calls_.push_back("ShowInterstitial"); }

inline void FakeAdMediation::LoadBanner(BannerSize size, BannerPosition position) {
  calls_.push_back("LoadBanner " + std::string(BannerLayout::SizeName(size)) + " " +
                   std::string(BannerLayout::PositionName(position)));
}

inline void FakeAdMediation::DisplayBanner() { calls_.push_back("DisplayBanner"); }

inline void FakeAdMediation::HideBanner() { calls_.push_back("HideBanner"); }

inline AdSubscription FakeAdMediation::Subscribe(AdListener listener) {
  return events_.Subscribe(std::move(listener));
}

inline void FakeAdMediation::Pump(double /*nowSeconds*/) { events_.Deliver(); }

inline void FakeAdMediation::SetRewardedVideoAvailable(bool available) {
  rewardedAvailable_ = available;
}

inline void FakeAdMediation::SetInterstitialReady(bool ready) { interstitialReady_ = ready; }

inline void FakeAdMediation::Queue(AdEvent event) { events_.Push(std::move(event)); }

inline const std::vector<std::string>& FakeAdMediation::Calls() const { return calls_; }

inline int FakeAdMediation::CallCount(std::string_view name) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [name](const auto& call) {
    return std::string_view(call).substr(0, call.find(' ')) == name;
  }));
}

inline std::size_t FakeAdMediation::ListenerCount() const { return events_.ListenerCount(); }

}  // namespace vt
