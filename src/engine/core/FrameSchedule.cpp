/*
 * Answers whether a frame runs at the caller's time, and moves the booked time on only when it
 * does.
 */
#include "engine/core/FrameSchedule.h"

namespace vt {

bool FrameSchedule::Due(double now, int framesPerSecond) {
  if (framesPerSecond <= 0) return true;
  const double period = 1.0 / framesPerSecond;
  if (started_ && now < next_ - period / 4) return false;
  const bool behind = !started_ || now - next_ > period;
  next_ = behind ? now + period : next_ + period;
  started_ = true;
  return true;
}

}  // namespace vt
