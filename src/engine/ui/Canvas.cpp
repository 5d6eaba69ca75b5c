/*
 * Finds an object's nearest canvas and registers each canvas with the UISystem while it is
 * attached.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"

namespace vt {

Canvas* Canvas::Of(const GameObject& obj) {
  for (const GameObject* o = &obj; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

bool Canvas::isShown() const { return enabled() && gameObject().activeInHierarchy(); }

void Canvas::OnAttach() {
  *ui_ = Engine::Get().GetSystem<UISystem>();
  // Without a UISystem the canvas stays unregistered, and OnDetach has nothing to undo.
  if (*ui_) (*ui_)->Register(this);
}

void Canvas::OnDetach() {
  if (*ui_) (*ui_)->Unregister(this);
  *ui_ = nullptr;
}

}  // namespace vt
