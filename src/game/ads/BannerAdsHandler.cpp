/*
 * Drives the bottom banner through the engine's ad mediation service. Start subscribes in order to
 * log the banner events, and LoadBanner decides from the stored ads-removed value whether to load
 * and display or to hide. The service is looked up anew on each call, and without one no request
 * is made.
 */
#include "game/ads/BannerAdsHandler.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/core/StoredKeys.h"
#include "platform/ads/AdMediation.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game {
namespace {

vt::AdMediation* Ads() { return vt::Engine::Get().services().ads; }

}  // namespace

void BannerAdsHandler::Start() {
  vt::AdMediation* ads = Ads();
  if (!ads) return;
  vt::AdListener listener;
  listener.bannerLoaded = [] { vt::Log("AdLogic - banner loaded"); };
  listener.bannerLoadFailed = [](const vt::AdError& e) {
    vt::Log("AdLogic - banner load failed code " + std::to_string(e.code) + ": " + e.description);
  };
  listener.bannerClicked = [] { vt::Log("AdLogic - banner clicked"); };
  listener.bannerScreenPresented = [] { vt::Log("AdLogic - banner screen presented"); };
  listener.bannerScreenDismissed = [] { vt::Log("AdLogic - banner screen dismissed"); };
  listener.bannerLeftApplication = [] { vt::Log("AdLogic - banner left application"); };
  subscription_ = ads->Subscribe(std::move(listener));
}

void BannerAdsHandler::LoadBanner() {
  // Hiding, rather than just returning, also takes down a banner that was already up when ads were
  // removed. DisplayBanner makes no such check itself.
  if (keys::StoredInt(keys::kRemoveAds) != 0) {
    HideBanner();
    return;
  }
  if (vt::AdMediation* ads = Ads())
    ads->LoadBanner(vt::BannerSize::Smart, vt::BannerPosition::Bottom);
  DisplayBanner();
}

void BannerAdsHandler::DisplayBanner() {
  if (vt::AdMediation* ads = Ads()) ads->DisplayBanner();
}

void BannerAdsHandler::HideBanner() {
  if (vt::AdMediation* ads = Ads()) ads->HideBanner();
}

}  // namespace vt::game
