#pragma once
// The root of a UI screen: 1080 x 1920 reference pixels (portrait), origin at the bottom left,
// y up, scaled to the window. Canvases draw above the world, ordered by sortOrder (ties: tree
// order). While an active modal canvas exists the game's pointer is blocked and only the
// controls of the topmost modal canvas take presses. Particle effects under a canvas draw
// above that canvas's other elements; everything under a canvas is measured in its pixels.
#include "engine/core/Component.h"
#include "engine/core/Transient.h"

namespace vt {

class GameObject;
class UISystem;

class Canvas final : public ComponentOf<Canvas> {
 public:
  static constexpr float kWidth = 1080;
  static constexpr float kHeight = 1920;

  int sortOrder = 0;
  bool modal = false;

  // The canvas the object is drawn on (itself or its nearest ancestor with one), or null.
  static Canvas* Of(const GameObject& obj);
  // Enabled and on an object active in the hierarchy.
  bool isShown() const;

  void OnAttach() override;
  void OnDetach() override;

 private:
  Transient<UISystem*> ui_;
};

}  // namespace vt
