#pragma once
// Reads and writes of scene objects that the game's controllers share. Each is quiet when the
// object is missing (a scene built without it, as some tests build them).
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace vt::game {

// Shows or hides the object by its own active flag; nothing for an empty reference.
inline void SetShown(const vt::ObjectRef& obj, bool shown) {
  if (vt::GameObject* o = obj.get()) o->SetActive(shown);
}

// Shows or hides the component's object; nothing for null.
inline void SetShown(vt::Component* c, bool shown) {
  if (c) c->gameObject().SetActive(shown);
}

// True when the object exists and it and all its ancestors are active.
inline bool IsShown(const vt::ObjectRef& obj) {
  const vt::GameObject* o = obj.get();
  return o && o->activeInHierarchy();
}

// The component T of the running scene's object named `name`; null when the object or its
// component is missing.
template <class T>
T* FindComponent(std::string_view name) {
  vt::GameObject* obj = vt::Engine::Get().Find(name);
  return obj ? obj->GetComponent<T>() : nullptr;
}

}  // namespace vt::game
