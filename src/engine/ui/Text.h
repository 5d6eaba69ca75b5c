#pragma once
// A text. Under a canvas it is laid out in its RectTransform's rectangle (aligned across it,
// centred up and down; without one, around its canvas point) at `fontSize` reference pixels;
// elsewhere it stands in the world around its object at `worldHeight` world units. Several
// lines on "\n", spaced by the font's own line height. The string is read back by game code.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vt {

class Text final : public ComponentOf<Text> {
 public:
  enum class Align { Left, Center, Right };

  std::string text;
  std::string font = "DejaVuSans";  // font asset; DejaVu Sans and its bold face ship
  int fontSize = 48;                // the font size in reference pixels (canvas)
  float worldHeight = 0.5f;         // the font size in world units (world-space text)
  Color color = Color::White();
  Align align = Align::Center;
  int order = 0;  // draw order among world items (on a canvas: tree order)

  // The text split on "\n" (an empty text has one empty line).
  std::vector<std::string_view> Lines() const;
};

}  // namespace vt
