#pragma once
// The orthographic camera. The scene object "Main Camera" is the one the world is drawn
// through: its world position is the centre of the view, `size` half the view height in
// world units, and the view has the canvas's portrait aspect (1080:1920) whatever the window;
// a screen taller than that sees the same width and more above and below (ViewRect).
// Screen points are canvas reference pixels, origin bottom-left, y up.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace vt {

class Camera final : public ComponentOf<Camera> {
 public:
  static constexpr const char* kMainName = "Main Camera";

  float size = 5;
  Color background{0.19f, 0.30f, 0.47f, 1};

  // The camera on the active object named "Main Camera", or null.
  static Camera* Main();

  // Canvas pixels -> world point (z 0), and back.
  Vec3 ScreenToWorld(Vec2 screenPoint) const;
  Vec2 WorldToScreen(Vec3 worldPoint) const;
  // Canvas pixels per world unit.
  float PixelsPerUnit() const;
  // The visible world rectangle: the canvas's, or taller on a taller screen (ScreenArea).
  Rect ViewRect() const;
};

}  // namespace vt
