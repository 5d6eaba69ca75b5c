#pragma once
// The 1080 x 1920 canvas fitted into a window of any size: the largest scale that keeps the
// aspect, centred, with bars outside. Maps canvas points (y up) to window pixels (y down)
// and back.
#include "engine/core/Math.h"

namespace vt {

struct Letterbox {
  float scale = 1;              // window pixels per canvas pixel
  float left = 0, top = 0;      // where the canvas starts in the window
  float width = 0, height = 0;  // the canvas's size in the window

  static Letterbox Fit(int windowWidth, int windowHeight);
  Vec2 ToWindow(Vec2 canvasPoint) const;
  Vec2 ToCanvas(Vec2 windowPoint) const;
};

}  // namespace vt
