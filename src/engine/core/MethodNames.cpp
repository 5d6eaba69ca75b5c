/*
 * Searches a built scene for the first method name that does not resolve, by handing each
 * component a lookup that tries the scene's own roots before the survivors.
 */
#include "engine/core/MethodNames.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace vt {
namespace {

GameObject* FindByName(const std::vector<GameObject*>& roots, std::string_view name) {
  GameObject* found = nullptr;
  for (GameObject* root : roots)
    Engine::VisitTree(*root, [&](GameObject& o) {
      // The visit runs on after a match; testing found keeps the first object of that name.
      if (!found && o.name() == name) found = &o;
    });
  return found;
}

}  // namespace

std::string MethodNames::Check(const Scene& scene, const Scene& survivors) {
  const Component::FindObject findObject = [&](std::string_view name) {
    GameObject* o = FindByName(scene.roots(), name);
    return o ? o : FindByName(survivors.roots(), name);
  };
  std::string error;
  auto check = [&](GameObject& o) {
    for (const auto& c : o.components()) {
      // Keeps the first error from being overwritten by later components.
      if (!error.empty()) return;
      error = c->UnresolvedMethod(findObject);
    }
  };
  for (const auto* list : {&scene.roots(), &scene.templates()})
    for (GameObject* root : *list) Engine::VisitTree(*root, check);
  return error;
}

}  // namespace vt
