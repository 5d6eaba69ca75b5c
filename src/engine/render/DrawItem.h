#pragma once
// One thing to draw, in canvas reference pixels (1080 x 1920, origin bottom-left, y up):
//   Quad  an image (or a plain rectangle) centred at `center`, `size` wide and high, turned
//         `rotation` degrees counter-clockwise, showing the part `uv` of the image
//         (fractions of the image, origin at its top left, y down), flipped as asked;
//   Mesh  triangles (three vertices each) with their own colours, textured by `image` if set;
//   Text  lines in `font` at a size of `fontPixels`, spaced by the font's own line height,
//         laid out in `box` (aligned across it, centred up and down; a zero-sized box is a
//         point to lay out around).
// `color` multiplies the image (a material's dissolve is already applied to its alpha).
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace vt {

struct DrawVertex {
  Vec2 position;
  Vec2 uv;
  Color color = Color::White();
  bool operator==(const DrawVertex&) const = default;
};

struct DrawItem {
  enum class Kind { Quad, Mesh, Text };

  Kind kind = Kind::Quad;
  ObjectRef object;  // the object it was drawn for
  std::string image;
  Color color = Color::White();

  Vec2 center, size;
  float rotation = 0;
  bool flipX = false, flipY = false;
  Rect uv{0, 0, 1, 1};

  std::vector<DrawVertex> vertices;

  std::vector<std::string> lines;
  std::string font;
  float fontPixels = 0;
  Text::Align align = Text::Align::Center;
  Rect box;
};

}  // namespace vt
