#pragma once
// The pause screen and the back key. When the window loses focus (a phone: the app goes to the
// background) the game stops where it stands (time scale 0) under a "PAUSED" screen; the next
// press resumes it with the time scale it had. Escape (a phone's back key) pauses a run in
// progress the same way, declines the skin offer over the win screen, leads on from the win or
// loss screen as its "keep the score" button does, closes the rate-us panel as "later" does and
// the home menu on top (the egg game, settings, skins, themes), and on the bare tap-to-start
// screen asks the desktop game to quit.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class UIHandler;

class PauseMenu : public vt::BehaviourOf<PauseMenu> {
 public:
  vt::ObjectRef overlay;  // the pause screen, shown while paused
  vt::Ref<UIHandler> uihandler;

  void OnApplicationPause(bool paused) override;
  // Resumes on a press; reads the back key.
  void Update() override;
  void Describe(nlohmann::json& out) const override;

  bool paused() const { return paused_; }
  // True for a press that begins while paused, in the frame it resumes the game: that press
  // only resumes (it lays no egg), whichever of the two sees it first.
  bool TakesPress() const;

 private:
  void Pause();
  void Resume();
  void SetModal(bool modal);
  void Back();

  bool paused_ = false;
  float scaleBefore_ = 1;
  int64_t resumedAt_ = -1;  // the frame of the press that resumed
};

}  // namespace vt::game
