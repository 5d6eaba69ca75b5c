/*
 * Turns raw pointer input into button clicks and slider drags. Each frame BeginFrame finds the
 * topmost modal canvas, blocks the game's pointer while there is one, then handles press, drag and
 * release. A press stores its button in pressed_ or its slider in dragging_, and later frames work
 * on those until the release clears them. TakesPresses decides whether a control responds, both
 * for the pointer and for Click.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/core/TreeOrder.h"
#include "platform/core/Log.h"

namespace vt {
namespace {
bool DrawsBefore(const Canvas* a, const Canvas* b) {
  if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
  return TreeOrderLess(a->gameObject(), b->gameObject());
}

float FractionAcross(const Rect& r, Vec2 p) { return r.w > 0 ? (p.x - r.x) / r.w : 0; }
}  // namespace

void UISystem::Unregister(Canvas* canvas) { std::erase(canvases_, canvas); }

Canvas* UISystem::TopModal() const {
  Canvas* top = nullptr;
  for (Canvas* c : canvases_)
    if (c->modal && c->isShown() && (!top || DrawsBefore(top, c))) top = c;
  return top;
}

std::vector<Canvas*> UISystem::ShownCanvasesInDrawOrder() const {
  std::vector<Canvas*> shown;
  for (Canvas* c : canvases_)
    if (c->isShown()) shown.push_back(c);
  std::sort(shown.begin(), shown.end(), DrawsBefore);
  return shown;
}

void UISystem::CollectControls(const GameObject& obj, const RectLayout& layout,
                               std::vector<Control>& out) const {
  auto* button = obj.GetComponent<Button>();
  auto* slider = obj.GetComponent<Slider>();
  // A parent is added before its children, so controls drawn later stand later in the list, which
  // Press searches from the back.
  if ((button || slider) && obj.GetComponent<RectTransform>())
    out.push_back({button, slider, layout.Absolute()});
  // A nested canvas is left out here because Press collects it as a canvas of its own, with its
  // own place in the draw order.
  for (GameObject* child : obj.children())
    if (child->activeSelf() && !child->GetComponent<Canvas>())
      CollectControls(*child, layout.Child(*child), out);
}

bool UISystem::TakesPresses(const Component& control, bool interactable,
                            const Canvas* modal) const {
  if (!interactable || !control.enabled() || !control.gameObject().activeInHierarchy())
    return false;
  const Canvas* canvas = Canvas::Of(control.gameObject());
  return canvas && canvas->isShown() && (!modal || canvas == modal);
}

void UISystem::Press(Vec2 p, const Canvas* modal) {
  std::vector<Control> controls;
  for (Canvas* c : ShownCanvasesInDrawOrder())
    if (!modal || c == modal) CollectControls(c->gameObject(), RectLayout::Root(), controls);
  // The topmost control under the pointer (the last drawn) takes the press, or blocks it when
  // it takes none (not interactable, disabled).
  auto top = std::find_if(controls.rbegin(), controls.rend(),
                          [&](const Control& c) { return c.rect.Contains(p); });
  if (top == controls.rend()) return;
  // On an object with both, the button decides alone: if it refuses the press, the slider does not
  // get it.
  if (Button* b = top->button; b && TakesPresses(*b, b->interactable, modal)) {
    pressed_ = b;
    *b->pressed_ = true;
  } else if (Slider* s = top->slider; s && !b && TakesPresses(*s, s->interactable, modal)) {
    dragging_ = s;
    // The value jumps to the pointer on the press itself, before any movement.
    s->DragTo(FractionAcross(top->rect, p));
  }
}

void UISystem::DragSlider(Vec2 p) {
  Slider* s = dragging_.get();
  if (!s) return;
  // The rectangle and the modal canvas are looked up again each frame, so a slider that moves is
  // still measured correctly and one that stops taking presses holds its value.
  auto* rt = s->gameObject().GetComponent<RectTransform>();
  if (rt && TakesPresses(*s, s->interactable, TopModal()))
    s->DragTo(FractionAcross(rt->Absolute(), p));
}

void UISystem::Release(Vec2 p, const Canvas* modal) {
  dragging_ = nullptr;
  Button* b = pressed_.get();
  // The press is forgotten before the listeners run, and the click comes last because a listener
  // may destroy the button.
  pressed_ = nullptr;
  if (!b) return;
  *b->pressed_ = false;
  auto* rt = b->gameObject().GetComponent<RectTransform>();
  if (rt && rt->Absolute().Contains(p) && TakesPresses(*b, b->interactable, modal))
    b->InvokeClick();
}

void UISystem::BeginFrame() {
  Input& in = Engine::Get().input();
  const Canvas* modal = TopModal();
  in.SetBlocked(modal != nullptr);
  Vec2 p = in.PointerPosition();
  bool down = in.RawPointerDown(), up = in.RawPointerUp(), held = in.RawPointerHeld();
  if (down && up && held) {  // released, then pressed again within the frame
    Release(p, modal);
    Press(p, modal);
    return;
  }
  // This order lets a press and release within one frame still click, and gives a slider the final
  // pointer position before it is let go.
  if (down) Press(p, modal);
  if (held || up) DragSlider(p);
  if (up) Release(p, modal);
}

bool UISystem::Click(GameObject& buttonObject) {
  if (!Clickable(buttonObject)) {
    Log("click " + buttonObject.name() + ": no button there takes clicks now");
    return false;
  }
  buttonObject.GetComponent<Button>()->InvokeClick();
  return true;
}

bool UISystem::Clickable(const GameObject& buttonObject) const {
  const Button* b = buttonObject.GetComponent<Button>();
  return b && TakesPresses(*b, b->interactable, TopModal());
}

}  // namespace vt
