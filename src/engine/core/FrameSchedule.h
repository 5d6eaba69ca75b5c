#pragma once
// Paces a game to its target frame rate when something else calls it once a display frame
// (the browser's animation frames) at the display's own rate, which may be faster: Due() says
// whether the display frame at hand runs a game frame.
//
// Game frames keep a fixed cadence of one period each, so a display frame that comes a little
// early (the usual jitter) still runs one; only one that comes more than a quarter of a period
// before its turn is passed over. A game that has fallen behind runs at once and starts its
// cadence again from there, rather than rushing to catch up.
namespace vt {

class FrameSchedule {
 public:
  // True when a game frame is due at now (seconds, monotonic); it then books the next one.
  // A frame rate of 0 or less runs every display frame.
  bool Due(double now, int framesPerSecond);

 private:
  double next_ = 0;
  bool started_ = false;
};

}  // namespace vt
