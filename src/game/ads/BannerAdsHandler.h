#pragma once
// The bottom banner: loads and shows it at every reset of the flow controller, hides it when
// ads are removed, and logs the six banner events of the ad mediation.
#include "engine/core/Behaviour.h"
#include "platform/ads/AdSubscription.h"

namespace vt::game {

class BannerAdsHandler : public vt::BehaviourOf<BannerAdsHandler> {
 public:
  // First frame: subscribes to the banner events; the token ends with this behaviour.
  void Start() override;
  // Loads a smart banner at the bottom and displays it; with ads removed, hides it instead.
  void LoadBanner();
  // Pass the request straight to the ad mediation.
  void DisplayBanner();
  void HideBanner();

 private:
  vt::AdSubscription subscription_;
};

}  // namespace vt::game
