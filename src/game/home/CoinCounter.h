#pragma once
// A coin counter on screen (the home screen's, the skin menu's, the egg game's): its text
// always shows the stored balance, so whatever changes the coins (a star, a purchase, an egg,
// a video) shows on every counter within a frame. It sits on the counter's Text object.
#include "engine/core/Behaviour.h"

namespace vt::game {

class CoinCounter : public vt::BehaviourOf<CoinCounter> {
 public:
  // Each time the counter shows, and every frame: the stored balance, when the text differs.
  void OnEnable() override;
  void Update() override;

 private:
  void Refresh();
};

}  // namespace vt::game
