#pragma once
// A named method called when a clip's time reaches `time`. It goes to every behaviour of the
// animator's own object, or of the object at `path` below it, or of the active scene object
// named `object` (Engine::Find). At most one of path and object is set.
#include <string>

namespace vt {

struct AnimationClipEvent {
  float time = 0;  // seconds into the clip, within [0, length]
  std::string method = {};
  std::string path = {};    // relative to the animator's object
  std::string object = {};  // a scene object's name
};

}  // namespace vt
