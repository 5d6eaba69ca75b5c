/*
 * Builds ad events with the payload their kind needs and turns them into log text. The factories
 * start from Of, which leaves the payload at its defaults, and then fill in one field. Describe
 * starts with the text from Name and appends only the payload that belongs to the kind.
 */
#include "platform/ads/AdEvent.h"

#include <utility>

namespace vt {

AdEvent AdEvent::Of(AdEventKind kind) {
  AdEvent event;
  event.kind = kind;
  return event;
}

AdEvent AdEvent::Availability(bool available) {
  AdEvent event = Of(AdEventKind::RewardedVideoAvailabilityChanged);
  event.available = available;
  return event;
}

// The kind is taken as given. It should be one of the four failure kinds, as Describe prints the
// error for those alone.
AdEvent AdEvent::Failure(AdEventKind kind, int code, std::string description) {
  AdEvent event = Of(kind);
  event.error = {code, std::move(description)};
  return event;
}

AdEvent AdEvent::ForPlacement(AdEventKind kind, AdPlacement placement) {
  AdEvent event = Of(kind);
  event.placement = std::move(placement);
  return event;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view AdEvent::Name(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::RewardedVideoOpened: return "RewardedVideoOpened";
    case AdEventKind::RewardedVideoClosed: return "RewardedVideoClosed";
    case AdEventKind::RewardedVideoAvailabilityChanged: return "RewardedVideoAvailabilityChanged";
    case AdEventKind::RewardedVideoStarted: return "RewardedVideoStarted";
    case AdEventKind::RewardedVideoEnded: return "RewardedVideoEnded";
    case AdEventKind::RewardedVideoRewarded: return "RewardedVideoRewarded";
    case AdEventKind::RewardedVideoShowFailed: return "RewardedVideoShowFailed";
    case AdEventKind::RewardedVideoClicked: return "RewardedVideoClicked";
    case AdEventKind::InterstitialReady: return "InterstitialReady";
    case AdEventKind::InterstitialLoadFailed: return "InterstitialLoadFailed";
    case AdEventKind::InterstitialShowSucceeded: return "InterstitialShowSucceeded";
    case AdEventKind::InterstitialShowFailed: return "InterstitialShowFailed";
    case AdEventKind::InterstitialClicked: return "InterstitialClicked";
    case AdEventKind::InterstitialOpened: return "InterstitialOpened";
    case AdEventKind::InterstitialClosed: return "InterstitialClosed";
    case AdEventKind::BannerLoaded: return "BannerLoaded";
    case AdEventKind::BannerLoadFailed: return "BannerLoadFailed";
    case AdEventKind::BannerClicked: return "BannerClicked";
    case AdEventKind::BannerScreenPresented: return "BannerScreenPresented";
    case AdEventKind::BannerScreenDismissed: return "BannerScreenDismissed";
    case AdEventKind::BannerLeftApplication: return "BannerLeftApplication";
  }
  // Reached only by a value that is none of the enumerators.
  return "Unknown";
}

std::string AdEvent::Describe() const {
  std::string line = "ad event " + std::string(Name(kind));
  switch (kind) {
    case AdEventKind::RewardedVideoAvailabilityChanged:
      return line + (available ? " available" : " not available");
    // The four failures share one form: code 502 with the description "empty" ends the line with "
    // code 502: empty".
    case AdEventKind::RewardedVideoShowFailed:
    case AdEventKind::InterstitialLoadFailed:
    case AdEventKind::InterstitialShowFailed:
    case AdEventKind::BannerLoadFailed:
      return line + " code " + std::to_string(error.code) + ": " + error.description;
    // For a placement "shop" paying 5 of "coin", the line ends with " placement shop, reward coin
    // x5".
    case AdEventKind::RewardedVideoRewarded:
      return line + " placement " + placement.name + ", reward " + placement.rewardName + " x" +
             std::to_string(placement.rewardAmount);
    case AdEventKind::RewardedVideoClicked: return line + " placement " + placement.name;
    // The other kinds carry no payload, so the name is the whole line.
    default: return line;
  }
}

}  // namespace vt
