#pragma once
// What the renderer draws through: a window and its events, or nothing at all (headless).
#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/ui/ScreenArea.h"

namespace vt {

class Input;

struct WindowSize {
  int width = 0, height = 0;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // False for a backend that shows nothing: the renderer then builds no draw list at all.
  virtual bool draws() const = 0;
  // Feeds the window's events since the last call into the frame's input.
  virtual void PollEvents(Input& input) = 0;
  // Draws a frame (not shown until Present).
  virtual void Draw(const DrawList& list) = 0;
  // Shows the drawn frame.
  virtual void Present() = 0;
  // The drawn, not yet presented frame as RGB rows from the top; false when there is none.
  virtual bool CaptureFrame(std::vector<uint8_t>& rgb, int& width, int& height) = 0;
  // The window's size in its own pixels.
  virtual WindowSize windowSize() const = 0;
  // The part of the canvas's plane the window shows, and its safe part (headless: the canvas).
  virtual ScreenArea screenArea() const { return {}; }
};

}  // namespace vt
