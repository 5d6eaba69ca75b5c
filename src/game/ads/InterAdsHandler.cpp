/*
 * Loads and shows interstitials on request and reports their events to the log. Showing one first
 * resets the stored ad counters and holds the flow controller's timer and tap-to-start; the closed
 * event releases tap-to-start and marks the session so that a new ad gets loaded. The flow
 * controller is found by name each time, and its steps are skipped when the scene has none.
 */
#include "game/ads/InterAdsHandler.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/SessionHandler.h"
#include "game/flow/UIHandler.h"
#include "platform/ads/AdMediation.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game {
namespace {

bool AdsRemoved() { return keys::StoredInt(keys::kRemoveAds) != 0; }

std::string Failure(const char* what, const vt::AdError& error) {
  return std::string("AdLogic - ") + what + " code " + std::to_string(error.code) + ": " +
         error.description;
}

UIHandler* FlowController() { return FindComponent<UIHandler>(names::kUIHandler); }

}  // namespace

void InterAdsHandler::Start() {
  vt::AdMediation* ads = vt::Engine::Get().services().ads;
  if (!ads) return;
  vt::AdListener listener;
  listener.interstitialReady = [] { vt::Log("AdLogic - interstitial ready"); };
  listener.interstitialLoadFailed = [](const vt::AdError& e) {
    vt::Log(Failure("interstitial load failed", e));
  };
  listener.interstitialShowSucceeded = [] { vt::Log("AdLogic - interstitial show succeeded"); };
  listener.interstitialShowFailed = [](const vt::AdError& e) {
    vt::Log(Failure("interstitial show failed", e));
  };
  listener.interstitialClicked = [] { vt::Log("AdLogic - interstitial clicked"); };
  listener.interstitialOpened = [] { vt::Log("AdLogic - interstitial opened"); };
  // The one event that acts on the game. It captures this, so subscription_ must not outlive the
  // behaviour.
  listener.interstitialClosed = [this] { OnClosed(); };
  subscription_ = ads->Subscribe(std::move(listener));
}

void InterAdsHandler::LoadInterstitial() {
  vt::AdMediation* ads = vt::Engine::Get().services().ads;
  if (AdsRemoved() || !ads) return;
  ads->LoadInterstitial();
  vt::Log("AdLogic - Loading ADS ..");
}

void InterAdsHandler::ShowInterstitial() {
  vt::AdMediation* ads = vt::Engine::Get().services().ads;
  // Read at each call, so a removal of ads stored during play takes effect at the next request.
  if (AdsRemoved() || !ads) return;
  // This must come before the writes below: with no ad ready, the stored counters, the timer and
  // tap-to-start stay as they were.
  if (!ads->IsInterstitialReady()) {
    vt::Log("AdLogic - interstitial not ready");
    return;
  }
  vt::Log("AdLogic - showing interstitial");
  // Stored as text, because this key is defined as a string; keys::AdsLoadTime turns it back into
  // a number.
  keys::StoreString(keys::kAdsLoadTime, "0");
  keys::StoreInt(keys::kAdTimer, 30);
  // The game is held before the service is asked to show, so a closed event finds tap-to-start
  // already disabled and can enable it again.
  if (UIHandler* flow = FlowController()) {
    flow->StopTimer();
    flow->ResetTimerToZero();
    flow->DisableTaptostart();
  }
  ads->ShowInterstitial();
}

// The replacement load waits for the flow controller's next frame tick.
void InterAdsHandler::OnClosed() {
  vt::Log("AdLogic - close ads");
  if (SessionHandler* session = SessionHandler::Instance()) session->loadads = 1;
  if (UIHandler* flow = FlowController()) flow->EnableTaptostart();
}

}  // namespace vt::game
