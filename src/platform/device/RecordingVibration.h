#pragma once
// The vibration double: records the length of every pulse asked for.
#include <vector>

#include "platform/device/Vibration.h"

namespace vt {

class RecordingVibration final : public Vibration {
 public:
  void Vibrate(int ms) override;
  // Every Vibrate() argument, in order (also those <= 0, which a device would ignore).
  const std::vector<int>& Pulses() const;

 private:
  std::vector<int> pulses_;
};

}  // namespace vt
