/*
 * Maps the time a state has run to a time within its clip, puts the events in time order and
 * checks the clip's data. The check stops at the first problem and returns it as text that numbers
 * tracks and events from 1.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorPath.h"
#include "engine/core/Format.h"

namespace vt {

float AnimationClip::ClipTime(double t) const {
  // With a length of 2, t = 5 gives 2 here but 1 in a loop, and a loop at exactly t = 2 is back at
  // 0.
  if (!loop) return static_cast<float>(std::min<double>(t, length));
  return static_cast<float>(std::fmod(t, static_cast<double>(length)));
}

void AnimationClip::SortEvents() {
  std::stable_sort(
      events.begin(), events.end(),
      [](const AnimationClipEvent& a, const AnimationClipEvent& b) { return a.time < b.time; });
}

std::string AnimationClip::Check() const {
  // The length comes first because the key and event times below are measured against it.
  if (!std::isfinite(length) || length < kMinLength)
    return "length must be at least " + FormatNumber(kMinLength) + " s";
  for (size_t i = 0; i < tracks.size(); ++i) {
    const AnimationClipTrack& tr = tracks[i];
    std::string at = "track " + std::to_string(i + 1) + " (" +
                     std::string(AnimationClipTrack::NameOf(tr.property)) + "): ";
    if (!AnimatorPath::IsWellFormed(tr.path)) return at + "bad path \"" + tr.path + "\"";
    if (std::string err = tr.Check(length); !err.empty()) return at + err;
  }
  for (size_t i = 0; i < events.size(); ++i) {
    const AnimationClipEvent& e = events[i];
    std::string at = "event " + std::to_string(i + 1) + ": ";
    if (e.method.empty()) return at + "has no method";
    if (!std::isfinite(e.time) || e.time < 0 || e.time > length)
      return at + "time must lie within the clip (0 to " + FormatNumber(length) + " s)";
    if (!e.path.empty() && !e.object.empty()) return at + "names both a path and an object";
    if (!AnimatorPath::IsWellFormed(e.path)) return at + "bad path \"" + e.path + "\"";
  }
  return "";
}

}  // namespace vt
