#pragma once
// Vibration without a device (the headless game, a desktop with nothing to rumble): each pulse
// becomes the debug log line "vibrate <ms> ms".
#include "platform/device/Vibration.h"

namespace vt {

class LoggedVibration final : public Vibration {
 public:
  void Vibrate(int ms) override;
};

}  // namespace vt
