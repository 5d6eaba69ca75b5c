/*
 * Routes an event to the one handler that matches its kind. Handle chooses both the handler and
 * the payload field it receives, and Call invokes it at once, so a reference passed to a handler
 * is only good while the event lives.
 */
#include "platform/ads/AdListener.h"

namespace vt {
namespace {

// Args is deduced from the handler alone and the payload types separately, so a handler taking a
// const reference accepts a plain field. The test skips unset handlers, since calling an empty
// std::function throws.
template <typename... Args>
void Call(const std::function<void(Args...)>& handler, const auto&... payload) {
  if (handler) handler(payload...);
}

}  // namespace

void AdListener::Handle(const AdEvent& event) const {
  // There is no default, so a compiler can warn when a new kind has no case here. A value outside
  // the cases calls nothing.
  switch (event.kind) {
    case AdEventKind::RewardedVideoOpened: return Call(rewardedVideoOpened);
    case AdEventKind::RewardedVideoClosed: return Call(rewardedVideoClosed);
    case AdEventKind::RewardedVideoAvailabilityChanged:
      return Call(rewardedVideoAvailabilityChanged, event.available);
    case AdEventKind::RewardedVideoStarted: return Call(rewardedVideoStarted);
    case AdEventKind::RewardedVideoEnded: return Call(rewardedVideoEnded);
    case AdEventKind::RewardedVideoRewarded: return Call(rewardedVideoRewarded, event.placement);
    case AdEventKind::RewardedVideoShowFailed: return Call(rewardedVideoShowFailed, event.error);
    case AdEventKind::RewardedVideoClicked: return Call(rewardedVideoClicked, event.placement);
    case AdEventKind::InterstitialReady: return Call(interstitialReady);
    case AdEventKind::InterstitialLoadFailed: return Call(interstitialLoadFailed, event.error);
    case AdEventKind::InterstitialShowSucceeded: return Call(interstitialShowSucceeded);
    case AdEventKind::InterstitialShowFailed: return Call(interstitialShowFailed, event.error);
    case AdEventKind::InterstitialClicked: return Call(interstitialClicked);
    case AdEventKind::InterstitialOpened: return Call(interstitialOpened);
    case AdEventKind::InterstitialClosed: return Call(interstitialClosed);
    case AdEventKind::BannerLoaded: return Call(bannerLoaded);
    case AdEventKind::BannerLoadFailed: return Call(bannerLoadFailed, event.error);
    case AdEventKind::BannerClicked: return Call(bannerClicked);
    case AdEventKind::BannerScreenPresented: return Call(bannerScreenPresented);
    case AdEventKind::BannerScreenDismissed: return Call(bannerScreenDismissed);
    case AdEventKind::BannerLeftApplication: return Call(bannerLeftApplication);
  }
}

}  // namespace vt
