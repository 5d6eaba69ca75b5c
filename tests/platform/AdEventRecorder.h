/*
 * Turns ad callbacks back into comparable event values. The recorder hands out a listener with
 * every handler filled in, and each handler appends one event to a shared list in the order of
 * delivery. Tests either compare the whole list or take the names heard since they last asked. The
 * handlers point back at the recorder, so it must stay in place and outlive any subscription made
 * with its listener.
 */
#pragma once
// A listener that records every ad event it hears, rebuilt from the handler it reached, so a
// test sees both which handler ran and with what payload.
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdListener.h"

namespace vt::test {

class AdEventRecorder {
 public:
  AdListener Listener() {
    AdListener l;
    l.rewardedVideoOpened = Plain(AdEventKind::RewardedVideoOpened);
    l.rewardedVideoClosed = Plain(AdEventKind::RewardedVideoClosed);
    // This handler receives a bool, which none of the three helper shapes below carries, so it is
    // written out here.
    l.rewardedVideoAvailabilityChanged = [this](bool available) {
      events_.push_back(AdEvent::Availability(available));
    };
    l.rewardedVideoStarted = Plain(AdEventKind::RewardedVideoStarted);
    l.rewardedVideoEnded = Plain(AdEventKind::RewardedVideoEnded);
    l.rewardedVideoRewarded = Placed(AdEventKind::RewardedVideoRewarded);
    l.rewardedVideoShowFailed = Failed(AdEventKind::RewardedVideoShowFailed);
    l.rewardedVideoClicked = Placed(AdEventKind::RewardedVideoClicked);
    l.interstitialReady = Plain(AdEventKind::InterstitialReady);
    l.interstitialLoadFailed = Failed(AdEventKind::InterstitialLoadFailed);
    l.interstitialShowSucceeded = Plain(AdEventKind::InterstitialShowSucceeded);
    l.interstitialShowFailed = Failed(AdEventKind::InterstitialShowFailed);
    l.interstitialClicked = Plain(AdEventKind::InterstitialClicked);
    l.interstitialOpened = Plain(AdEventKind::InterstitialOpened);
    l.interstitialClosed = Plain(AdEventKind::InterstitialClosed);
    l.bannerLoaded = Plain(AdEventKind::BannerLoaded);
    l.bannerLoadFailed = Failed(AdEventKind::BannerLoadFailed);
    l.bannerClicked = Plain(AdEventKind::BannerClicked);
    l.bannerScreenPresented = Plain(AdEventKind::BannerScreenPresented);
    l.bannerScreenDismissed = Plain(AdEventKind::BannerScreenDismissed);
    l.bannerLeftApplication = Plain(AdEventKind::BannerLeftApplication);
    return l;
  }

  // Returns the full history by reference. Taking names does not shorten it, and events that
  // arrive later appear in it too.
  const std::vector<AdEvent>& Events() const { return events_; }

  // The names of the events heard since the last call, e.g. {"RewardedVideoOpened", ...};
  // an availability change reads "RewardedVideoAvailabilityChanged true" or "... false".
  std::vector<std::string> TakeNames() {
    std::vector<std::string> names;
    // Starts at the first event not yet reported. If two were taken before and five are held now,
    // the names of the last three are returned.
    for (std::size_t i = taken_; i < events_.size(); ++i) {
      std::string name(AdEvent::Name(events_[i].kind));
      if (events_[i].kind == AdEventKind::RewardedVideoAvailabilityChanged) {
        name += events_[i].available ? " true" : " false";
      }
      names.push_back(name);
    }
    // Moves the mark past everything reported. Without it the next call would repeat the same
    // names.
    taken_ = events_.size();
    return names;
  }

 private:
  // The kind is fixed when the listener is built, so a mediation that calls the wrong handler
  // leaves an event of the wrong kind for the test to see.
  std::function<void()> Plain(AdEventKind kind) {
    return [this, kind] { events_.push_back(AdEvent::Of(kind)); };
  }
  std::function<void(const AdError&)> Failed(AdEventKind kind) {
    // Code and description are both kept, so a comparison also catches an error that was altered
    // on its way.
    return [this, kind](const AdError& error) {
      events_.push_back(AdEvent::Failure(kind, error.code, error.description));
    };
  }
  std::function<void(const AdPlacement&)> Placed(AdEventKind kind) {
    return [this, kind](const AdPlacement& placement) {
      events_.push_back(AdEvent::ForPlacement(kind, placement));
    };
  }

  std::vector<AdEvent> events_;
  std::size_t taken_ = 0;
};

}  // namespace vt::test
