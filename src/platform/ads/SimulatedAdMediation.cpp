/*
 * Runs a pretend ad service on the clock that Pump() is given. A load request waits in loads_
 * until it is due, a showing ad counts up in showing_, and a held-back paid report waits in late_.
 * Methods queue their reports in events_, which Pump() delivers as its last step. The availability
 * flags change at once, so a query can be ahead of the matching report. A rewarded video is
 * requested again when its show finishes, while an interstitial has to be asked for with
 * LoadInterstitial() after each show.
 */
#include "platform/ads/SimulatedAdMediation.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"

namespace vt {
namespace {

// Pump times are sums of frame lengths; a countdown that is due must not miss by a rounding.
constexpr double kEpsilon = 1e-9;

bool IsValidAppKey(const std::string& key) {
  return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

AdEventKind ShowFailedKind(AdUnit unit) {
  return unit == AdUnit::RewardedVideo ? AdEventKind::RewardedVideoShowFailed
                                       : AdEventKind::InterstitialShowFailed;
}

}  // namespace

SimulatedAdMediation::SimulatedAdMediation(SimulatedAdSettings settings)
    : settings_(std::move(settings)) {}

void SimulatedAdMediation::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
  if (!IsValidAppKey(appKey)) {
    Log("ads: init refused, the app key must be 8 lowercase hexadecimal digits");
    return;
  }
  // Once a key is accepted it stays for the life of the object. A call with another valid key is
  // dropped together with its units, while a repeat with the same key can still add units.
  if (!appKey_.empty() && appKey != appKey_) {
    Log("ads: init with a second app key ignored");
    return;
  }
  if (appKey_.empty()) {
    Log("ads: simulated mediation started, ads " +
        std::string(SimulatedAdSettings::FillName(settings_.fill)));
  }
  appKey_ = appKey;
  for (AdUnit unit : units) {
    // insert().second is true only for a unit not seen before, so repeating Init() does not
    // request another video. Interstitials and banners wait for their own load calls.
    if (units_.insert(unit).second && unit == AdUnit::RewardedVideo) RequestLoad(unit);
  }
}

void SimulatedAdMediation::TrackNetworkState(bool track) {
  trackNetwork_ = track;
  // Covers tracking that is turned on while already offline; SetOnline() covers the network going
  // away while tracking is on.
  if (trackNetwork_ && !online_) DropRewardedAvailability();
}

void SimulatedAdMediation::SetPaused(bool paused) { paused_ = paused; }

bool SimulatedAdMediation::IsRewardedVideoAvailable() const { return rewardedAvailable_; }

void SimulatedAdMediation::ShowRewardedVideo(const std::string& placement) {
  if (RefuseShow(AdUnit::RewardedVideo, rewardedAvailable_)) return;
  showing_ = Show{AdUnit::RewardedVideo, placement};
  // The show uses up the loaded video. The flag is cleared here, not on close, so queries answer
  // false for as long as the video runs.
  rewardedAvailable_ = false;
  events_.Push(AdEvent::Of(AdEventKind::RewardedVideoOpened));
  events_.Push(AdEvent::Availability(false));
  events_.Push(AdEvent::Of(AdEventKind::RewardedVideoStarted));
}

void SimulatedAdMediation::LoadInterstitial() {
  if (!HasUnit(AdUnit::Interstitial)) {
    Fail(AdEventKind::InterstitialLoadFailed, AdError::kNotInitialised,
         "the interstitial unit is not initialised");
  } else if (interstitialReady_) {
    // An ad is already waiting, so the caller gets its ready report again without a new load or
    // delay.
    events_.Push(AdEvent::Of(AdEventKind::InterstitialReady));
  } else {
    RequestLoad(AdUnit::Interstitial);
  }
}

bool SimulatedAdMediation::IsInterstitialReady() const { return interstitialReady_; }

void SimulatedAdMediation::ShowInterstitial() {
  if (RefuseShow(AdUnit::Interstitial, interstitialReady_)) return;
  interstitialReady_ = false;
  showing_ = Show{AdUnit::Interstitial, ""};
  events_.Push(AdEvent::Of(AdEventKind::InterstitialOpened));
  events_.Push(AdEvent::Of(AdEventKind::InterstitialShowSucceeded));
}

void SimulatedAdMediation::LoadBanner(BannerSize size, BannerPosition position) {
  if (!HasUnit(AdUnit::Banner)) {
    Fail(AdEventKind::BannerLoadFailed, AdError::kNotInitialised,
         "the banner unit is not initialised");
    return;
  }
  // Kept apart from banner_, so a banner that is already loaded keeps its layout until the new
  // load succeeds. A second call during a load replaces the layout but does not restart the delay.
  requestedBanner_ = {size, position};
  RequestLoad(AdUnit::Banner);
}

void SimulatedAdMediation::DisplayBanner() { bannerDisplayed_ = true; }

void SimulatedAdMediation::HideBanner() { bannerDisplayed_ = false; }

AdSubscription SimulatedAdMediation::Subscribe(AdListener listener) {
  return events_.Subscribe(std::move(listener));
}

// The order matters: a show that finishes here may add a late report or a load, and with a delay
// of zero both are picked up in the same pump. Delivery comes last so that listeners get all that
// this step queued.
void SimulatedAdMediation::Pump(double nowSeconds) {
  // The clock never runs backwards: with now_ at 10.0, Pump(9.5) gives a step of 0 and now_ stays
  // 10.0.
  double step = std::max(0.0, nowSeconds - now_);
  now_ += step;
  // A pause holds back only the countdown. now_ has already moved on, so loads and late reports
  // still fall due.
  if (showing_) AdvanceShow(paused_ ? 0.0 : step);
  QueueDueLateEvents();
  CompleteDueLoads();
  events_.Deliver();
}

std::optional<AdOnScreen> SimulatedAdMediation::ShowingAd() const {
  if (!showing_) return std::nullopt;
  AdOnScreen screen;
  screen.kind = showing_->kind;
  screen.secondsLeft = std::max(0.0, settings_.videoSeconds - showing_->elapsed);
  // An ad that ran its full length can be closed even if closeShownAfterSeconds is longer than the
  // video. With a 5 s video and a control after 2 s, 2 s of running gives 3 s left and a close
  // control.
  screen.closeShown =
      showing_->ranFullLength || showing_->elapsed + kEpsilon >= settings_.closeShownAfterSeconds;
  return screen;
}

bool SimulatedAdMediation::CloseAd() {
  std::optional<AdOnScreen> screen = ShowingAd();
  if (!screen || !screen->closeShown) return false;
  FinishShow();
  return true;
}

// A click only queues a report; the ad stays on screen and its countdown goes on. The reward in a
// rewarded video's report names what the placement offers and pays nothing.
bool SimulatedAdMediation::ClickAd() {
  if (!showing_) return false;
  if (showing_->kind == AdUnit::Interstitial) {
    events_.Push(AdEvent::Of(AdEventKind::InterstitialClicked));
  } else {
    events_.Push(
        AdEvent::ForPlacement(AdEventKind::RewardedVideoClicked,
                              {showing_->placement, settings_.rewardName, settings_.rewardAmount}));
  }
  return true;
}

// Display and load may come in either order: bannerDisplayed_ is remembered before a banner is
// loaded, and banner_ stays empty until the first load succeeds. Hiding keeps the loaded banner
// for the next DisplayBanner().
std::optional<BannerLayout> SimulatedAdMediation::ShowingBanner() const {
  if (!bannerDisplayed_) return std::nullopt;
  return banner_;
}

bool SimulatedAdMediation::ClickBanner() {
  if (!ShowingBanner()) return false;
  events_.Push(AdEvent::Of(AdEventKind::BannerClicked));
  events_.Push(AdEvent::Of(AdEventKind::BannerLeftApplication));
  return true;
}

void SimulatedAdMediation::SetOnline(bool online) {
  if (online == online_) return;
  online_ = online;
  if (!online_) {
    if (trackNetwork_) DropRewardedAvailability();
    return;
  }
  // Regaining the network has to ask for a video, because a load that came due offline ended
  // without a report or a retry. A video now showing is left out, since FinishShow() requests its
  // successor.
  bool rewardedShowing = showing_ && showing_->kind == AdUnit::RewardedVideo;
  if (HasUnit(AdUnit::RewardedVideo) && !rewardedAvailable_ && !rewardedShowing) {
    RequestLoad(AdUnit::RewardedVideo);
  }
}

bool SimulatedAdMediation::HasUnit(AdUnit unit) const {
  return !appKey_.empty() && units_.contains(unit);
}

// Queues the show-failed report when the ad cannot be shown, and says so.
bool SimulatedAdMediation::RefuseShow(AdUnit unit, bool loaded) {
  // The first check that applies decides the error. showing_ is tested before loaded because a
  // running rewarded video has already cleared its flag and would otherwise be reported as nothing
  // to show.
  AdEventKind failed = ShowFailedKind(unit);
  if (!HasUnit(unit)) {
    Fail(failed, AdError::kNotInitialised,
         "the " + std::string(AdUnitName(unit)) + " unit is not initialised");
  } else if (showing_) {
    Fail(failed, AdError::kAlreadyShowing, "another ad is showing");
  } else if (!loaded) {
    Fail(failed, AdError::kNothingToShow, "no ad is loaded");
  } else if (settings_.fill == AdFill::Fail) {
    // A failed show uses up the interstitial, so the game must load another. The rewarded video
    // stays available, as no new load is requested for it here.
    if (unit == AdUnit::Interstitial) interstitialReady_ = false;
    Fail(failed, AdError::kShowFailed, "the ad could not be shown");
  } else {
    return false;
  }
  return true;
}

void SimulatedAdMediation::RequestLoad(AdUnit unit) {
  // At most one load per unit is pending, and a repeated request keeps the first due time. With a
  // delay of 0.5 s, requests at 10.0 and 10.2 share one outcome at 10.5.
  if (Loading(unit)) return;
  loads_.push_back({unit, now_ + settings_.loadDelaySeconds});
}

bool SimulatedAdMediation::Loading(AdUnit unit) const {
  return std::any_of(loads_.begin(), loads_.end(),
                     [unit](const Load& load) { return load.unit == unit; });
}

void SimulatedAdMediation::CompleteDueLoads() {
  // Waiting loads move to the front and due ones to the back. The partition is stable, so loads
  // that fall due in one pump report in the order they were requested.
  auto due = std::stable_partition(loads_.begin(), loads_.end(),
                                   [this](const Load& load) { return load.due > now_ + kEpsilon; });
  std::vector<Load> done(due, loads_.end());
  loads_.erase(due, loads_.end());
  for (const Load& load : done) CompleteLoad(load.unit);
}

void SimulatedAdMediation::CompleteLoad(AdUnit unit) {
  // The outcome depends on the network when the load falls due, not when it was requested: a load
  // started offline can still succeed if the network returns in time.
  const bool filled = online_ && settings_.fill != AdFill::NoFill;
  if (unit == AdUnit::RewardedVideo) {
    // A rewarded video has no load-failed report: it just stays unavailable.
    if (filled && !rewardedAvailable_) {
      rewardedAvailable_ = true;
      events_.Push(AdEvent::Availability(true));
    }
    return;
  }
  AdEventKind failed =
      unit == AdUnit::Banner ? AdEventKind::BannerLoadFailed : AdEventKind::InterstitialLoadFailed;
  // Being offline is tested first, so it is reported as no network even when the setting is
  // NoFill. A failed banner load leaves an earlier banner in place.
  if (!online_) return Fail(failed, AdError::kNoNetwork, "no network");
  if (!filled) return Fail(failed, AdError::kNoFill, "no ad to show");
  if (unit == AdUnit::Banner) {
    banner_ = requestedBanner_;
    events_.Push(AdEvent::Of(AdEventKind::BannerLoaded));
  } else {
    interstitialReady_ = true;
    events_.Push(AdEvent::Of(AdEventKind::InterstitialReady));
  }
}

void SimulatedAdMediation::AdvanceShow(double seconds) {
  showing_->elapsed += seconds;
  // ranFullLength lets the end be handled once; an ad that waits for the player to close it keeps
  // coming through here on later pumps.
  if (showing_->ranFullLength || showing_->elapsed + kEpsilon < settings_.videoSeconds) return;
  showing_->ranFullLength = true;
  if (showing_->kind == AdUnit::RewardedVideo) {
    events_.Push(AdEvent::Of(AdEventKind::RewardedVideoEnded));
  }
  // Must stay the last step, because FinishShow() empties showing_.
  if (settings_.closesItself) FinishShow();
}

// A rewarded video pays only when it ran its full length, and then loads the next one.
void SimulatedAdMediation::FinishShow() {
  // Moved out before the reset, since the reports below still need the placement and
  // ranFullLength.
  Show show = std::move(*showing_);
  showing_.reset();
  if (show.kind == AdUnit::Interstitial) {
    events_.Push(AdEvent::Of(AdEventKind::InterstitialClosed));
    return;
  }
  AdEvent paid =
      AdEvent::ForPlacement(AdEventKind::RewardedVideoRewarded,
                            {show.placement, settings_.rewardName, settings_.rewardAmount});
  // With the reports "paid,closed,late", a 2 s late delay and a close at 10.0, a full-length video
  // queues paid and closed now and a second paid at 12.0. If it was cut short, the paid and late
  // entries are skipped and only closed is queued.
  for (AdReport report : settings_.paidVideoReports) {
    if (report == AdReport::Closed) {
      events_.Push(AdEvent::Of(AdEventKind::RewardedVideoClosed));
    } else if (show.ranFullLength && report == AdReport::Paid) {
      events_.Push(paid);
    } else if (show.ranFullLength) {
      late_.push_back({now_ + settings_.latePaidSeconds, paid});
    }
  }
  RequestLoad(AdUnit::RewardedVideo);
}

// Late reports come from the service's side, so they are due whether or not the app is paused.
void SimulatedAdMediation::QueueDueLateEvents() {
  // The search may stop at the first report not yet due: each is added with the same delay to a
  // clock that never goes back, so late_ is in due order.
  auto due = std::find_if(late_.begin(), late_.end(),
                          [this](const LateEvent& e) { return e.due > now_ + kEpsilon; });
  for (auto it = late_.begin(); it != due; ++it) events_.Push(std::move(it->event));
  late_.erase(late_.begin(), due);
}

void SimulatedAdMediation::Fail(AdEventKind kind, int code, const std::string& description) {
  events_.Push(AdEvent::Failure(kind, code, description));
}

void SimulatedAdMediation::DropRewardedAvailability() {
  // Only a real change is reported, so going offline with no video loaded queues nothing.
  if (!rewardedAvailable_) return;
  rewardedAvailable_ = false;
  events_.Push(AdEvent::Availability(false));
}

}  // namespace vt
