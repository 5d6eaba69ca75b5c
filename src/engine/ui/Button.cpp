/*
 * Keeps a button's click listeners and runs them in the order added. A listener holds either a
 * function or a target object with a method name, which is looked up at each click;
 * UnresolvedMethod() checks those names without calling them.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "platform/core/Log.h"

namespace vt {

void Button::AddListener(std::function<void()> listener) {
  listeners_.push_back({std::move(listener), {}, {}});
}

void Button::AddListener(const ObjectRef& target, std::string method) {
  listeners_.push_back({nullptr, target, std::move(method)});
}

void Button::CallMethod(const Listener& l) const {
  // The target can be destroyed after the listener was added, so a null handle is logged and the
  // remaining listeners still run.
  GameObject* target = l.target.get();
  if (!target) {
    Log("button " + gameObject().name() + ": the object for " + l.method + " is gone");
    return;
  }
  if (target->CallMethod(l.method)) return;
  Log("button " + gameObject().name() + ": no behaviour of " + target->name() + " has " + l.method);
}

std::string Button::UnresolvedMethod(const FindObject&) const {
  for (const Listener& l : listeners_) {
    if (l.fn) continue;
    std::string what =
        "object \"" + gameObject().name() + "\": Button listener \"" + l.method + "\": ";
    GameObject* target = l.target.get();
    if (!target) return what + "its target object is gone";
    if (!target->HasMethod(l.method))
      return what + "no behaviour of \"" + target->name() + "\" has that method";
  }
  return "";
}

void Button::InvokeClick() {
  auto listeners = listeners_;  // a listener may change the list or destroy the button
  for (auto& l : listeners) {
    if (l.fn)
      l.fn();
    else
      CallMethod(l);
  }
}

Color Button::Tint() const {
  // Not interactable wins over pressed, so a button disabled while held shows disabledTint.
  if (!interactable) return disabledTint;
  return *pressed_ ? pressedTint : Color::White();
}

}  // namespace vt
