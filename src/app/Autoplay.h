#pragma once
// The built-in player behind --autoplay, and the simple players validate-lands measures the
// content with. Every frame the bot reads what a player sees on screen (the bird, blocks,
// ceilings, spikes and eagles by their positions, tags and drawn sizes) and holds or releases
// the primary pointer: a tap on the ready screen and to end a pause block's pause, a hold to
// build a stack tall enough for the wall ahead, a release when the stack is high enough or a
// ceiling or eagle caps the height. The bot keeps no randomness of its own, so a run is as
// repeatable as the game's seed.
//
// Every player taps to start and presses anew to end a pause (a held finger lets go and
// presses again there); while running each has its own way:
//   Style::Bot     the bot as above.
//   Style::Hold    presses as the run starts and holds to the end.
//   Style::Never   never holds.
//   Style::Rhythm  holds kRhythmHoldFrames, lets go kRhythmReleaseFrames, and again.
//   Style::Noisy   the bot with a human's reaction time: each change of its mind reaches the
//                  finger kReactionFrames later, give or take up to kJitterFrames (uniform,
//                  from the seed), and never before the change before it.
#include <cstdint>
#include <deque>
#include <random>
#include <string_view>

#include "app/AutoplaySight.h"
#include "engine/core/Math.h"

namespace vt {

class Engine;
class Input;

class Autoplay {
 public:
  enum class Style { Bot, Hold, Never, Rhythm, Noisy };

  // The play-area point it presses (canvas pixels), above the stack's anchor.
  static constexpr Vec2 kPressPoint{540, 1100};
  static constexpr int kRhythmHoldFrames = 18;     // 0.3 s: two eggs
  static constexpr int kRhythmReleaseFrames = 18;  // 0.3 s
  static constexpr int kReactionFrames = 12;       // 0.2 s
  static constexpr int kJitterFrames = 4;          // up to 1/15 s early or late

  explicit Autoplay(Style style = Style::Bot, uint64_t seed = 1) : style_(style), noise_(seed) {}

  // Presses or releases the pointer for this frame from the scene's state.
  void Feed(const Engine& engine, Input& input);
  bool holding() const { return held_; }

  // The style's name as validate-lands prints it ("bot", "hold", "never", "rhythm", "noisy").
  static std::string_view Name(Style style);
  // The style with that name; false for a name no style has.
  static bool StyleNamed(std::string_view name, Style& out);

 private:
  void Set(Input& input, bool hold);
  void TapOnReady(Input& input);
  void ResumeFromPause(const Engine& engine, Input& input);
  // Whether this player's finger is down this running frame.
  bool WantsHold(const Engine& engine);
  bool Delayed(bool wanted);

  Style style_;
  bool held_ = false;
  bool releaseNext_ = false;  // the second half of a tap
  int readyWait_ = 0;         // frames until the ready screen may be tapped again
  SightMemory sight_;         // what moved, from frame to frame
  int64_t frame_ = 0;         // running frames fed so far
  // The noisy bot's changes of mind on their way to the finger: the frame each arrives.
  struct Change {
    int64_t at;
    bool hold;
  };
  std::deque<Change> pending_;
  bool lastWanted_ = false, finger_ = false;
  std::mt19937_64 noise_;
};

}  // namespace vt
