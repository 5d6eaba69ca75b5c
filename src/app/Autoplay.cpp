#include "app/Autoplay.h"

#include <algorithm>

#include "app/AutoplaySight.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "game/scene/GameScenes.h"

namespace vt {
namespace {

// The vent opens between the tap and the run: give it time before tapping again.
constexpr int kReadyRetryFrames = 90;

}  // namespace

std::string_view Autoplay::Name(Style style) {
  switch (style) {
    case Style::Bot: return "bot";
    case Style::Hold: return "hold";
    case Style::Never: return "never";
    case Style::Rhythm: return "rhythm";
    case Style::Noisy: return "noisy";
  }
  return "bot";
}

bool Autoplay::StyleNamed(std::string_view name, Style& out) {
  for (Style style : {Style::Bot, Style::Hold, Style::Never, Style::Rhythm, Style::Noisy})
    if (Name(style) == name) {
      out = style;
      return true;
    }
  return false;
}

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
    Set(input, WantsHold(engine));
  } else {
    Set(input, false);
  }
}

bool Autoplay::WantsHold(const Engine& engine) {
  ++frame_;
  switch (style_) {
    case Style::Bot: return AutoplaySight(engine, &sight_).WantsEgg();
    case Style::Hold: return true;  // a press as the run starts, then held
    case Style::Never: return false;
    case Style::Rhythm:
      return frame_ % (kRhythmHoldFrames + kRhythmReleaseFrames) < kRhythmHoldFrames;
    case Style::Noisy: return Delayed(AutoplaySight(engine, &sight_).WantsEgg());
  }
  return false;
}

// The bot's wish reaches the finger a reaction time later, with jitter; changes keep their order.
bool Autoplay::Delayed(bool wanted) {
  if (wanted != lastWanted_) {
    lastWanted_ = wanted;
    std::uniform_int_distribution<int> jitter(-kJitterFrames, kJitterFrames);
    int64_t at = frame_ + kReactionFrames + jitter(noise_);
    if (!pending_.empty()) at = std::max(at, pending_.back().at);
    pending_.push_back({at, wanted});
  }
  while (!pending_.empty() && pending_.front().at <= frame_) {
    finger_ = pending_.front().hold;
    pending_.pop_front();
  }
  return finger_;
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
// holding when the stack should grow (the holder always does; the others let go).
void Autoplay::ResumeFromPause(const Engine& engine, Input& input) {
  if (held_) {
    Set(input, false);
    return;
  }
  Set(input, true);
  bool keep = style_ == Style::Hold || ((style_ == Style::Bot || style_ == Style::Noisy) &&
                                        AutoplaySight(engine, &sight_).WantsEgg());
  releaseNext_ = !keep;
}

}  // namespace vt
