#pragma once
// Sounds for what the player sees happen that has no sound of its own: the finish reached,
// the loss screen coming up, a coin landing on the counter, an egg knocked out of the stack,
// a purchase (the stored coins going down: nothing but a purchase spends them).
// It watches the flow controller and the scene rather than being called, so the game's rules
// stay free of it; it plays only while the stored sound switch is on. A cue sounds at most
// once in kMinGap seconds: coins raining in during a fever are one patter, not a wall of noise.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class UIHandler;

class SoundCues : public vt::BehaviourOf<SoundCues> {
 public:
  vt::Ref<UIHandler> uihandler;
  vt::ObjectRef knockedParent;  // knocked-off eggs and the dead bird go under it
  static constexpr double kMinGap = 0.1;

  void Update() override;

 private:
  // Plays clip unless it sounded less than kMinGap ago; `last` is its time of last play.
  void Play(const char* clip, double& last);

  std::string state_;
  bool lossShown_ = false;
  long coins_ = -1;
  long storedCoins_ = -1;  // the stored balance last frame (coins_: the counter's reading)
  int knocked_ = 0;
  double lastWin_ = -1, lastLose_ = -1, lastCoin_ = -1, lastKnock_ = -1, lastBuy_ = -1;
};

}  // namespace vt::game
