#pragma once
// A button on a canvas (needs a RectTransform: its rectangle is what takes presses). A click
// fires when the pointer is released over the same button it was pressed on (UISystem). A
// button that is not interactable, disabled, hidden, or not on the topmost modal canvas while
// one is shown takes no clicks. The press stays visible to every behaviour through Input.
// The Image on the button's own object is tinted while pressed and while not interactable.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Transient.h"

namespace vt {

class Button final : public ComponentOf<Button> {
 public:
  bool interactable = true;
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  // Called on every click, in the order added.
  void AddListener(std::function<void()> listener);
  // Calls the named method on the first behaviour of target that has it (Behaviour::CallMethod).
  void AddListener(const ObjectRef& target, std::string method);
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  // "" when every named listener's target has a behaviour with that method, else the first
  // that does not resolve: object "StartBtn": Button listener "StartGam": no behaviour of
  // "UIHandler" has that method.
  std::string UnresolvedMethod(const FindObject& findObject) const override;

  // Calls every listener now (UISystem decides whether a press is a click).
  void InvokeClick();
  // Held down by the pointer right now.
  bool isPressed() const { return *pressed_; }
  // The multiplier for the Image on this object: pressed, not interactable, or none.
  Color Tint() const;

 private:
  friend class UISystem;
  struct Listener {
    std::function<void()> fn;
    ObjectRef target;
    std::string method;
  };
  void CallMethod(const Listener& l) const;

  std::vector<Listener> listeners_;
  Transient<bool> pressed_;
};

}  // namespace vt
