#pragma once
// The clocks. Frame time is the scaled length of the last frame (0 while the time scale is 0);
// one frame counts at most kMaxFrameSeconds.
#include <cstdint>

namespace vt {

struct TimeState {
  static constexpr double kMaxFrameSeconds = 0.1;
  static constexpr float kFixedStep = 0.02f;
  static constexpr int kMaxStepsPerFrame = 5;

  float deltaTime = 0;  // scaled
  float unscaledDeltaTime = 0;
  double time = 0;  // scaled, since the process started
  double unscaledTime = 0;
  double sceneTime = 0;  // scaled, since the active scene loaded
  float timeScale = 1;
  int64_t frameCount = 0;  // frames begun so far
  int targetFrameRate = 60;
};

}  // namespace vt
