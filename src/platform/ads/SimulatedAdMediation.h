#pragma once
// The desktop stand-in for the ad mediation. Ads "load" after a delay and "play" as a countdown
// that the window draws full screen (ShowingAd()); its close control calls CloseAd(). Headless,
// an ad closes itself when its time is up. A rewarded video closed before its countdown ends
// pays nothing. Every path (fill, no fill, failures, the order of the last reports of a paid
// video, duplicate and late paid reports) is a setting.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdEventQueue.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdOnScreen.h"
#include "platform/ads/SimulatedAdSettings.h"

namespace vt {

class SimulatedAdMediation final : public AdMediation {
 public:
  explicit SimulatedAdMediation(SimulatedAdSettings settings);

  // Accepts an app key of 8 lowercase hexadecimal digits; any other leaves the service off.
  // A rewarded video unit starts loading its first video.
  void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
  void TrackNetworkState(bool track) override;
  // While paused, the countdown of a showing ad stands still.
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
  void Pump(double nowSeconds) override;

  // The full-screen ad being shown, if any.
  std::optional<AdOnScreen> ShowingAd() const;
  // The close control: closes the showing ad once its control is shown; false otherwise.
  bool CloseAd();
  // A click on the showing ad: its clicked report. False when no ad is showing.
  bool ClickAd();
  // The banner to draw: loaded and displayed.
  std::optional<BannerLayout> ShowingBanner() const;
  // A click on the shown banner: its clicked and left-application reports.
  bool ClickBanner();
  // Simulates losing or regaining the network: loads fail while offline.
  void SetOnline(bool online);

 private:
  struct Load {
    AdUnit unit;
    double due;
  };
  struct LateEvent {
    double due;
    AdEvent event;
  };
  struct Show {
    AdUnit kind;
    std::string placement;
    double elapsed = 0.0;
    bool ranFullLength = false;
  };

  bool HasUnit(AdUnit unit) const;
  bool RefuseShow(AdUnit unit, bool loaded);
  void RequestLoad(AdUnit unit);
  bool Loading(AdUnit unit) const;
  void CompleteDueLoads();
  void CompleteLoad(AdUnit unit);
  void AdvanceShow(double seconds);
  void FinishShow();
  void QueueDueLateEvents();
  void Fail(AdEventKind kind, int code, const std::string& description);
  void DropRewardedAvailability();

  SimulatedAdSettings settings_;
  AdEventQueue events_;
  double now_ = 0.0;
  std::string appKey_;
  std::set<AdUnit> units_;
  bool trackNetwork_ = false;
  bool online_ = true;
  bool paused_ = false;
  bool rewardedAvailable_ = false;
  bool interstitialReady_ = false;
  std::optional<BannerLayout> banner_;
  BannerLayout requestedBanner_;
  bool bannerDisplayed_ = false;
  std::vector<Load> loads_;
  std::optional<Show> showing_;
  std::vector<LateEvent> late_;  // held-back paid reports, in due order
};

}  // namespace vt
