#pragma once
// The animation a state plays: its length, whether it loops, its tracks and its events.
#include <string>
#include <vector>

#include "engine/anim/AnimationClipEvent.h"
#include "engine/anim/AnimationClipTrack.h"

namespace vt {

class AnimationClip {
 public:
  // Shorter clips could not keep "once per pass" for their events within one frame.
  static constexpr float kMinLength = 0.01f;

  float length = 1;  // seconds
  bool loop = false;
  std::vector<AnimationClipTrack> tracks;
  std::vector<AnimationClipEvent> events;  // kept in time order by SortEvents

  // The clip time at t seconds since the state began: wrapped for a loop, else held at the end.
  float ClipTime(double t) const;
  // Orders the events by time; events at the same time keep their order.
  void SortEvents();
  // "" when lengths, keys and events are usable, else what is wrong.
  std::string Check() const;
};

}  // namespace vt
