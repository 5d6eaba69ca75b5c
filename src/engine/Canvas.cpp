/*
 * Finds the canvas an object belongs to, starting at the object itself and walking up its parents,
 * and keeps each canvas registered with the UISystem between attach and detach.
 */
#include "engine/Canvas.h"

#include "engine/Engine.h"
#include "engine/UISystem.h"

namespace vt {

Canvas* Canvas::Of(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

bool Canvas::isShown() const { return enabled() && gameObject().activeInHierarchy(); }

void Canvas::OnAttach() {
  *ui_ = Engine::Get().GetSystem<UISystem>();
  if (*ui_) (*ui_)->Register(this);
}

void Canvas::OnDetach() {
  if (*ui_) (*ui_)->Unregister(this);
  *ui_ = nullptr;
}

}  // namespace vt
