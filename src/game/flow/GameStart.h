#pragma once
// The boot scene's loader: half a second after the first frame it loads the game scene in
// the background and lets it take over once it is ready.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace vt::game {

class GameStart : public vt::BehaviourOf<GameStart> {
 public:
  // First frame: starts LoadGame.
  void Start() override;

 private:
  // Waits 0.5 s, starts the held background load, then polls it every 0.1 s: activation is
  // allowed at the first poll that sees the load ready (progress 0.9), and the routine ends
  // at the first poll that finds it done.
  vt::Routine LoadGame();
};

}  // namespace vt::game
