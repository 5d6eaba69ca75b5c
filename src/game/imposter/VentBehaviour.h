#pragma once
// The vent the imposter climbs out of on normal levels. Its opening animation ends by calling
// StartGame, which begins the run.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class VentBehaviour : public vt::BehaviourOf<VentBehaviour> {
 public:
  // The figures inside the vent: entry 0 for the player on skin 2, entry 2 otherwise.
  std::vector<vt::ObjectRef> imposter;

  // First frame: shows the figure that matches the selected skin.
  void Start() override;
  // Called by the vent's opening animation: begins the run (UIHandler.StartGameNow).
  void StartGame();

  static constexpr vt::Method<VentBehaviour> kMethods[] = {
      {"StartGame", &VentBehaviour::StartGame}};
};

}  // namespace vt::game
