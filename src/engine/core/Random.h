#pragma once
// The one shared random generator. Its own arithmetic (not the standard distributions, which
// differ between libraries), so a seed replays the same numbers everywhere.
#include <cstdint>

namespace vt {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed);
  // A uniform integer in [a, b): b excluded; a when b <= a.
  int Range(int a, int b);
  // A uniform float in [a, b].
  float Range(float a, float b);
  uint64_t Next();

 private:
  uint64_t s_[4];
};

}  // namespace vt
