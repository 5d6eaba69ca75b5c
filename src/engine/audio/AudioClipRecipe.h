#pragma once
// How to synthesise a short clip: parts played one after another, each a waveform whose
// pitch sweeps from `from` to `to` Hz (exponentially), mixed with white noise, shaped by a
// linear attack and release. The noise is seeded, so a clip sounds the same on every run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class AudioClipRecipe {
 public:
  enum class Wave { Sine, Square, Triangle, Saw, Noise };
  struct Part {
    Wave wave = Wave::Sine;
    float from = 440, to = 440;  // Hz
    float duration = 0.1f;       // seconds
    float attack = 0.005f;       // seconds from silence to full level
    float release = 0.02f;       // seconds from full level to silence at the end
    float volume = 1;            // 0..1
    float noise = 0;             // share of white noise, 0..1
  };

  static constexpr float kMaxSeconds = 10;

  float volume = 1;  // 0..1, for the whole clip
  std::vector<Part> parts;

  // "" when every value is in range, else what is wrong ("part 2: duration ...").
  std::string Check() const;
  // The samples at sampleRate: each part lasts round(duration * sampleRate) samples. A
  // recipe that fails Check renders nothing.
  std::vector<int16_t> Render(int sampleRate, uint32_t seed) const;
  // The number of samples Render makes, without making them.
  size_t SampleCount(int sampleRate) const;

  static std::optional<Wave> WaveNamed(std::string_view name);
};

}  // namespace vt
