/*
 * Collects frame times in seconds and reduces them to a summary in milliseconds, which Write saves
 * as JSON with the peak memory use.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

namespace vt {
namespace {
// Nearest-rank percentile of sorted values, p in (0, 100].
double Percentile(const std::vector<double>& sorted, double p) {
  // The values must not be empty. For 10 frames, p = 50 gives rank 5, index 4, and p = 99 gives
  // 9.9, rounded up to rank 10, index 9.
  size_t rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}
// Rounds to whole microseconds: 0.0166667 s becomes 16.667 ms.
double Ms(double seconds) { return std::round(seconds * 1e6) / 1000.0; }
}  // namespace

void FrameStats::Add(double seconds) { seconds_.push_back(std::max(0.0, seconds)); }

FrameStats::Summary FrameStats::Summarise() const {
  Summary s;
  s.frames = static_cast<int64_t>(seconds_.size());
  if (seconds_.empty()) return s;
  // Sorts a copy, leaving the recorded order alone.
  std::vector<double> sorted = seconds_;
  std::sort(sorted.begin(), sorted.end());
  s.medianMs = Ms(Percentile(sorted, 50));
  s.p99Ms = Ms(Percentile(sorted, 99));
  s.worstMs = Ms(sorted.back());
  // At 60 fps the limit is 0.025 s; a frame of exactly that length is not counted.
  const double late = 1.5 / targetFps_;
  s.dropped = std::count_if(sorted.begin(), sorted.end(), [late](double v) { return v > late; });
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
  // Closing flushes the file, so the test below also catches a late write error.
  out.close();
  if (!out) {
    *error = "cannot write the stats file " + path;
    return false;
  }
  return true;
}

}  // namespace vt
