#pragma once
// The headless backend: no window, no events, no drawing, no cost.
#include "engine/render/Backend.h"
#include "engine/ui/Canvas.h"

namespace vt {

class NullBackend : public Backend {
 public:
  bool draws() const override { return false; }
  void PollEvents(Input&) override {}
  void Draw(const DrawList&) override {}
  void Present() override {}
  bool CaptureFrame(std::vector<uint8_t>&, int&, int&) override { return false; }
  // A virtual screen of the canvas's own size.
  WindowSize windowSize() const override {
    return {static_cast<int>(Canvas::kWidth), static_cast<int>(Canvas::kHeight)};
  }
};

}  // namespace vt
