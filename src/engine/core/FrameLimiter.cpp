#include "engine/core/FrameLimiter.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace vt {
namespace {
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
void SleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }
}  // namespace

FrameLimiter::FrameLimiter(int framesPerSecond, Clock clock, Sleep sleep)
    : clock_(clock ? std::move(clock) : Clock(SteadySeconds)),
      sleep_(sleep ? std::move(sleep) : Sleep(SleepSeconds)) {
  SetFrameRate(framesPerSecond);
}

void FrameLimiter::SetFrameRate(int framesPerSecond) {
  period_ = 1.0 / std::max(framesPerSecond, 1);
}

double FrameLimiter::Wait() {
  double now = clock_();
  if (last_ < 0) {
    last_ = now;
    return period_;
  }
  double due = last_ + period_;
  if (now < due) {
    sleep_(due - now);
    now = clock_();
  }
  double elapsed = now - last_;
  // Frames keep their cadence when a little late; after a long stall (a dragged window) the
  // count starts again instead of rushing to catch up.
  last_ = now - due < period_ ? due : now;
  return elapsed;
}

}  // namespace vt
