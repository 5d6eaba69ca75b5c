#pragma once
// The built-in player behind --autoplay. Every frame it reads what a player sees on screen (the
// bird, blocks, ceilings, spikes and eagles by their positions, tags and drawn sizes) and holds
// or releases the primary pointer: a tap on the ready screen and to end a pause block's pause,
// a hold to build a stack tall enough for the wall ahead, a release when the stack is high
// enough or a ceiling or eagle caps the height. It keeps no randomness of its own, so a run is
// as repeatable as the game's seed.
#include "app/AutoplaySight.h"
#include "engine/Math.h"

namespace vt {

class Engine;
class Input;

class Autoplay {
 public:
  // The play-area point it presses (canvas pixels), above the stack's anchor.
  static constexpr Vec2 kPressPoint{540, 1100};

  // Presses or releases the pointer for this frame from the scene's state.
  void Feed(const Engine& engine, Input& input);
  bool holding() const { return held_; }

 private:
  void Set(Input& input, bool hold);
  void TapOnReady(Input& input);
  void ResumeFromPause(const Engine& engine, Input& input);

  bool held_ = false;
  bool releaseNext_ = false;  // the second half of a tap
  int readyWait_ = 0;         // frames until the ready screen may be tapped again
  SightMemory sight_;         // what moved, from frame to frame
};

}  // namespace vt
