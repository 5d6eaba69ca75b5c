#include "engine/core/TreeOrder.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace vt {
namespace {
size_t IndexIn(const std::vector<GameObject*>& list, const GameObject* obj) {
  return static_cast<size_t>(std::find(list.begin(), list.end(), obj) - list.begin());
}

// The child indices from the scene down to obj, led by the scene's rank.
std::vector<size_t> PathOf(const GameObject& obj) {
  std::vector<size_t> path;
  const GameObject* o = &obj;
  for (; o->parent(); o = o->parent()) path.push_back(IndexIn(o->parent()->children(), o));
  Scene* scene = o->scene();
  path.push_back(scene ? IndexIn(scene->roots(), o) : 0);
  path.push_back(scene == Engine::Get().activeScene() ? 0 : 1);
  std::reverse(path.begin(), path.end());
  return path;
}
}  // namespace

bool TreeOrderLess(const GameObject& a, const GameObject& b) { return PathOf(a) < PathOf(b); }

}  // namespace vt
