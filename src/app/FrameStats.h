#pragma once
// Frame times of a run, for the --stats report: the median, the 99th percentile and the worst
// frame, and the frames that missed their display refresh (longer than 1.5 target frames).
// The times are counted in a histogram of 10 us steps up to a quarter of a second, so a run of
// any length takes the same memory (200 KiB, from the first frame added).
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class FrameStats {
 public:
  struct Summary {
    int64_t frames = 0;
    double medianMs = 0, p99Ms = 0, worstMs = 0;
    int64_t dropped = 0;
  };

  // targetFps: the rate a frame is measured against (60 on the desktop).
  explicit FrameStats(int targetFps = 60) : targetFps_(targetFps > 0 ? targetFps : 60) {}

  // One frame of `seconds` wall time, from the start of the frame to the start of the next.
  void Add(double seconds);
  // Percentiles by nearest rank over every frame added, to the histogram's step (within the
  // shortest and the longest frame; a percentile among frames longer than the histogram is the
  // worst); the worst frame and the count of late ones are exact. All 0 before the first.
  Summary Summarise() const;
  // Writes the summary, the target rate and the process's peak resident memory (KiB) as one
  // JSON object; false with *error when the file cannot be written.
  bool Write(const std::string& path, std::string* error) const;

  // The process's peak resident set size in KiB (0 where the system does not tell).
  static int64_t PeakResidentKiB();

 private:
  static constexpr double kStepSeconds = 10e-6;
  static constexpr size_t kSteps = 25000;  // the last one also counts every longer frame

  double Percentile(double p) const;

  int targetFps_;
  std::vector<std::uint64_t> counts_;  // frames by step of their time
  int64_t frames_ = 0, late_ = 0;
  double shortest_ = 0, longest_ = 0;
};

}  // namespace vt
