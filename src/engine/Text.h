#pragma once
// A text on the canvas (with a RectTransform) or in the world (without one: world units,
// `worldHeight` per line). Several lines on "\n". The string is read back by game code.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace vt {

class Text : public ComponentOf<Text> {
 public:
  enum class Align { Left, Center, Right };

  std::string text;
  std::string font = "DejaVuSans";  // font asset; DejaVu Sans and its bold face ship
  int fontSize = 48;                // reference pixels per line (canvas)
  float worldHeight = 0.5f;         // world units per line (world-space text)
  Color color = Color::White();
  Align align = Align::Center;
  int order = 0;
};

}  // namespace vt
