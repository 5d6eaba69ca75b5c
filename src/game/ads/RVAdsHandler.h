#pragma once
// Every rewarded video goes through this handler: a caller asks for a video and names the
// reward it wants; the handler remembers the name, asks the ad mediation to play a video, and
// when the video has paid, calls the one reward setter that belongs to the name on the scene
// object that holds it. Its scene object is named "RVAdsHandler".
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "platform/ads/AdSubscription.h"

namespace vt {
struct AdPlacement;
struct AdError;
}  // namespace vt

namespace vt::game {

class RVAdsHandler : public vt::BehaviourOf<RVAdsHandler> {
 public:
  // The reward asked for by the last show request and not yet paid; empty when none is.
  std::string rewardName;

  // Creation: takes the reward still pending when the last scene was unloaded, and subscribes
  // to the rewarded-video events (the token ends with this behaviour). Subscribing here and not
  // on the first frame, a report the service delivers right after a scene reload is heard.
  void Awake() override;
  // Removal: a reward still pending goes to the session for the next scene's handler.
  void OnDestroy() override;
  void Describe(nlohmann::json& out) const override;

  // The one entry point for callers: remembers the reward name and shows a video if one is
  // available, stopping the ad counter at 0 while it plays.
  void ShowRewardedVideo(const std::string& name);

 private:
  void OnRewarded(const vt::AdPlacement& placement);
  void OnClosed();
  void OnAvailabilityChanged(bool available);
  void OnShowFailed(const vt::AdError& error);

  vt::AdSubscription subscription_;
};

}  // namespace vt::game
