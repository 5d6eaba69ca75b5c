#pragma once
// Paths that tracks and events use to name an object relative to the animator's object:
// "" is the object itself, "Ship/Flame" the child "Flame" of its child "Ship". Each step
// takes the first child of that name, active or not (a track may show a hidden child).
#include <string_view>

namespace vt {

class GameObject;

class AnimatorPath {
 public:
  // The object at path below root, or null when a step has no such child.
  static GameObject* Find(GameObject& root, std::string_view path);
  // True when the path has no empty step ("a//b", "/a", "a/" are not paths).
  static bool IsWellFormed(std::string_view path);
};

}  // namespace vt
