#pragma once
// The 1080 x 1920 canvas fitted into a window of any size: the largest scale that keeps the
// aspect, centred. A wider window has bars beside it; a taller one shows more of the canvas's
// plane above and below it (Shown). Maps canvas points (y up) to window pixels (y down) and
// back.
#include "engine/core/Math.h"
#include "engine/ui/ScreenArea.h"

namespace vt {

struct Letterbox {
  float scale = 1;              // window pixels per canvas pixel
  float left = 0, top = 0;      // where the canvas starts in the window
  float width = 0, height = 0;  // the canvas's size in the window

  static Letterbox Fit(int windowWidth, int windowHeight);
  Vec2 ToWindow(Vec2 canvasPoint) const;
  Vec2 ToCanvas(Vec2 windowPoint) const;
  // The part of the canvas's plane the window shows (canvas pixels): the canvas, or in a taller
  // window the canvas's width and all of the window's height.
  Rect Shown() const;
  // The screen's area with insets of the window's edges (window pixels) that are not safe.
  ScreenArea Area(float insetTop = 0, float insetRight = 0, float insetBottom = 0,
                  float insetLeft = 0) const;
};

}  // namespace vt
