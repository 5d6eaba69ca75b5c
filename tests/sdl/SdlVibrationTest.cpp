/*
 * Checks that, with no haptic device or joystick present, a positive pulse length is logged once
 * while zero and negative lengths add no line.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/LogCapture.h"
#include "platform/sdl/SdlVibration.h"

namespace vt {
namespace {

TEST(SdlVibration, WithoutARumbleDeviceAPulseIsOneLogLine) {
  SdlVibration vibration;
  if (SDL_NumHaptics() > 0 || SDL_NumJoysticks() > 0) GTEST_SKIP() << "a device is attached";
  test::LogCapture log;
  vibration.Vibrate(20);
  vibration.Vibrate(0);
  vibration.Vibrate(-5);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"vibrate 20 ms"});
}

}  // namespace
}  // namespace vt
