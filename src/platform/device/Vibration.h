#pragma once
// The device's vibration: one pulse of a number of milliseconds.
namespace vt {

class Vibration {
 public:
  virtual ~Vibration() = default;
  // A pulse of MS milliseconds; nothing for MS <= 0.
  virtual void Vibrate(int ms) = 0;
};

}  // namespace vt
