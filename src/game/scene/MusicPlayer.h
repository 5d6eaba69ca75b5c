#pragma once
// The game's music: one clip looping on the object's audio source for as long as the stored
// sound switch is on, stopped the frame it goes off and started again the frame it comes back.
#include <string>

#include "engine/core/Behaviour.h"

namespace vt::game {

class MusicPlayer : public vt::BehaviourOf<MusicPlayer> {
 public:
  std::string clip = "music";
  float volume = 0.4f;  // under the effects, which carry the game

  void Update() override;
};

}  // namespace vt::game
