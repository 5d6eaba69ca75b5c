#include "app/Autoplay.h"

#include "app/AutoplaySight.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "game/scene/GameScenes.h"

namespace vt {
namespace {

// The vent opens between the tap and the run: give it time before tapping again.
constexpr int kReadyRetryFrames = 90;

}  // namespace

void Autoplay::Feed(const Engine& engine, Input& input) {
  if (releaseNext_) {
    releaseNext_ = false;
    Set(input, false);
    return;
  }
  std::string state = game::CurrentState(engine);
  if (state != "ready") readyWait_ = 0;
  if (state == "ready") {
    TapOnReady(input);
  } else if (state == "running" && engine.time().timeScale == 0) {
    ResumeFromPause(engine, input);
  } else if (state == "running") {
    Set(input, AutoplaySight(engine, &sight_).WantsEgg());
  } else {
    Set(input, false);
  }
}

void Autoplay::Set(Input& input, bool hold) {
  if (hold == held_) return;
  held_ = hold;
  if (hold)
    input.Press(kPressPoint);
  else
    input.Release();
}

void Autoplay::TapOnReady(Input& input) {
  if (held_) {
    Set(input, false);
    return;
  }
  if (readyWait_ > 0) {
    --readyWait_;
    return;
  }
  Set(input, true);
  releaseNext_ = true;
  readyWait_ = kReadyRetryFrames;
}

// Only a new press ends a pause: let go first when the finger is down, then press, and keep
// holding when the stack should grow.
void Autoplay::ResumeFromPause(const Engine& engine, Input& input) {
  if (held_) {
    Set(input, false);
    return;
  }
  Set(input, true);
  releaseNext_ = !AutoplaySight(engine, &sight_).WantsEgg();
}

}  // namespace vt
