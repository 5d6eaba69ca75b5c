#pragma once
// A sprite drawn at its object's pose: an image asset (SVG or PNG under assets/), a colour
// multiplied in, flips, an optional tiled size, and a draw order. `visible` is the renderer's
// own flag, apart from the object's active flag (a hidden sprite keeps its object running).
// Sizes are world units scaled by the object's scale; under a canvas, canvas pixels.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vt {

class Material;

class Sprite final : public ComponentOf<Sprite> {
 public:
  enum class DrawMode { Simple, Tiled };

  std::string image;  // asset name, e.g. "bird/skin0_idle0"; empty draws nothing
  Color color = Color::White();
  bool flipX = false, flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  Vec2 size{1, 1};      // world units: the drawn size (Simple) or the tiled area (Tiled)
  Vec2 tileSize{1, 1};  // one tile's size in world units (Tiled)
  int order = 0;        // higher draws later (on top)
  bool visible = true;
  Ref<Material> material;  // optional
};

}  // namespace vt
