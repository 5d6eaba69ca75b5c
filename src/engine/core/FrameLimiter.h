#pragma once
// Keeps a windowed game at its target frame rate when the display does not (no vsync, or a
// faster screen): Wait() sleeps until the next frame is due and returns the seconds since the
// previous frame, to pass to Engine::Frame. The clock and the sleep can be replaced in tests.
#include <functional>

namespace vt {

class FrameLimiter {
 public:
  using Clock = std::function<double()>;      // seconds, monotonic
  using Sleep = std::function<void(double)>;  // seconds

  explicit FrameLimiter(int framesPerSecond, Clock clock = {}, Sleep sleep = {});
  // Sleeps until the next frame is due; the time since the last call (the first: one frame).
  double Wait();
  void SetFrameRate(int framesPerSecond);

 private:
  double period_;
  Clock clock_;
  Sleep sleep_;
  double last_ = -1;
};

}  // namespace vt
