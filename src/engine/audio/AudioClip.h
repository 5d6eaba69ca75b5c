#pragma once
// A sound clip: 16-bit mono PCM samples at a sample rate, held in memory.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples);

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<int16_t>& samples() const { return samples_; }
  // Seconds of sound.
  float length() const;
  // Unique for the life of the process (outputs key their decoded copies by it).
  uint64_t id() const { return id_; }

  // The clip as a RIFF/WAVE file image (PCM, mono, 16 bit, little-endian).
  std::vector<uint8_t> ToWav() const;

 private:
  std::string name_;
  int sampleRate_;
  std::vector<int16_t> samples_;
  uint64_t id_;
};

}  // namespace vt
