#pragma once
// Sounds for what the player sees happen that has no sound of its own: the finish reached,
// the loss screen coming up, a coin landing on the counter, an egg knocked out of the stack.
// It watches the flow controller and the scene rather than being called, so the game's rules
// stay free of it; it plays only while the stored sound switch is on.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace vt::game {

class UIHandler;

class SoundCues : public vt::BehaviourOf<SoundCues> {
 public:
  vt::Ref<UIHandler> uihandler;
  vt::ObjectRef knockedParent;  // knocked-off eggs and the dead bird go under it

  void Update() override;

 private:
  void Play(const char* clip);

  std::string state_;
  bool lossShown_ = false;
  long coins_ = -1;
  int knocked_ = 0;
};

}  // namespace vt::game
