#pragma once
// The interstitials: loads and shows them for the flow controller, and hears the seven
// interstitial events of the ad mediation. It holds no state of its own.
#include "engine/core/Behaviour.h"
#include "platform/ads/AdSubscription.h"

namespace vt::game {

class InterAdsHandler : public vt::BehaviourOf<InterAdsHandler> {
 public:
  // First frame: subscribes to the interstitial events; the token ends with this behaviour.
  void Start() override;
  // Requests an interstitial, unless ads are removed.
  void LoadInterstitial();
  // Shows the loaded interstitial, unless ads are removed or none is ready; stops and zeroes
  // the ad counter and holds tap-to-start first.
  void ShowInterstitial();

 private:
  void OnClosed();
  vt::AdSubscription subscription_;
};

}  // namespace vt::game
