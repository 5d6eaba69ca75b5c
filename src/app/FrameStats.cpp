/*
 * Gathers frame times in a fixed histogram and turns them into a short JSON report. Add updates
 * the histogram and the exact extremes together; Summarise reads percentiles from the first and
 * corrects them with the second.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace vt {
namespace {
// Rounds to whole microseconds before changing to milliseconds: 0.0166667 s becomes 16.667.
double Ms(double seconds) { return std::round(seconds * 1e6) / 1000.0; }
}  // namespace

void FrameStats::Add(double seconds) {
  seconds = std::max(0.0, seconds);
  if (counts_.empty()) counts_.assign(kSteps, 0);
  const double step = std::floor(seconds / kStepSeconds);
  // Compared as a double before the cast, as a very long time might not fit an integer. A frame of
  // 16.667 ms goes to step 1666; 0.25 s and above go to the last step.
  ++counts_[step < static_cast<double>(kSteps) ? static_cast<size_t>(step) : kSteps - 1];
  // The first frame must set the minimum itself, as the initial 0 would otherwise stay.
  shortest_ = frames_ == 0 ? seconds : std::min(shortest_, seconds);
  longest_ = std::max(longest_, seconds);
  ++frames_;
  // At 60 frames a second the limit is 25 ms.
  if (seconds > 1.5 / targetFps_) ++late_;
}

// Nearest rank, p in (0, 100]: the middle of the step that holds the frame of that rank.
double FrameStats::Percentile(double p) const {
  // Needs at least one frame, which Summarise checks. With 10 frames the median has rank 5, and
  // the 99th percentile has ceil(9.9) = 10, the longest.
  const auto rank = std::clamp<int64_t>(
      static_cast<int64_t>(std::ceil(p / 100.0 * static_cast<double>(frames_))), 1, frames_);
  int64_t below = 0;
  size_t step = 0;
  while (below + static_cast<int64_t>(counts_[step]) < rank)
    below += static_cast<int64_t>(counts_[step++]);
  // The last step has no upper end, so its middle would say nothing about the frames in it.
  if (step == kSteps - 1) return longest_;
  // A single frame of 16.667 ms would read as 16.665, the middle of its step; the clamp brings it
  // back to the time measured.
  return std::clamp((static_cast<double>(step) + 0.5) * kStepSeconds, shortest_, longest_);
}

FrameStats::Summary FrameStats::Summarise() const {
  Summary s;
  s.frames = frames_;
  if (frames_ == 0) return s;
  s.medianMs = Ms(Percentile(50));
  s.p99Ms = Ms(Percentile(99));
  s.worstMs = Ms(longest_);
  s.dropped = late_;
  return s;
}

int64_t FrameStats::PeakResidentKiB() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return usage.ru_maxrss;  // KiB on Linux
}

bool FrameStats::Write(const std::string& path, std::string* error) const {
  Summary s = Summarise();
  nlohmann::ordered_json j;
  j["frames"] = s.frames;
  j["targetFps"] = targetFps_;
  j["medianMs"] = s.medianMs;
  j["p99Ms"] = s.p99Ms;
  j["worstMs"] = s.worstMs;
  j["droppedFrames"] = s.dropped;
  j["peakResidentKiB"] = PeakResidentKiB();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << j.dump(2) << '\n';
  // Closing flushes what is still buffered, so the test after it also catches a write that fails
  // late, as on a full disk.
  out.close();
  if (!out) {
    *error = "cannot write the stats file " + path;
    return false;
  }
  return true;
}

}  // namespace vt
