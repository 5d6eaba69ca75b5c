#pragma once
// A sound clip: 16-bit mono PCM samples at a sample rate, held in memory. A clip made from a
// recipe is synthesised the first time its samples are asked for (a silent game never pays for
// them); its length is known from the start.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClipRecipe.h"

namespace vt {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);
  // A clip of recipe.Render(sampleRate, seed), rendered when first needed. The recipe must pass
  // its Check (a failing one makes an empty clip).
  AudioClip(std::string name, int sampleRate, AudioClipRecipe recipe, uint32_t seed);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  // The samples, synthesised on the first call (on the calling thread) and kept.
  const std::vector<int16_t>& samples() const;
  // The number of samples, without synthesising them.
  size_t sampleCount() const { return sampleCount_; }
  // True once the samples exist.
  bool rendered() const { return !recipe_; }
  // Seconds of sound.
  float length() const;
  // Unique for the life of the process (outputs key their decoded copies by it).
  uint64_t id() const { return id_; }

  // The clip as a RIFF/WAVE file image (PCM, mono, 16 bit, little-endian).
  std::vector<uint8_t> ToWav() const;

 private:
  std::string name_;
  int sampleRate_;
  mutable std::vector<int16_t> samples_;
  mutable std::optional<AudioClipRecipe> recipe_;  // until rendered
  uint32_t seed_ = 0;
  size_t sampleCount_;
  uint64_t id_;
};

}  // namespace vt
