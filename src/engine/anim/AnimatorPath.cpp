/*
 * Walks down the object tree one path step at a time, and checks the form of such paths.
 */
#include "engine/anim/AnimatorPath.h"

#include "engine/core/GameObject.h"

namespace vt {

GameObject* AnimatorPath::Find(GameObject& root, std::string_view path) {
  GameObject* at = &root;
  while (at && !path.empty()) {
    size_t slash = path.find('/');
    // Without a slash, substr takes the whole rest, making this the last step.
    at = at->FindChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

bool AnimatorPath::IsWellFormed(std::string_view path) {
  if (path.empty()) return true;
  if (path.front() == '/' || path.back() == '/') return false;
  return path.find("//") == std::string_view::npos;
}

}  // namespace vt
