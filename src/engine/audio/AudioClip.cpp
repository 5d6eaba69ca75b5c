/*
 * Holds PCM samples, or the recipe that makes them, and packs them into a WAV image. samples()
 * swaps the recipe for its rendered output on the first call, and ToWav goes through it, so
 * exporting a clip also renders it. The sample count is fixed at construction, so length() needs
 * no rendering.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

namespace vt {
namespace {

std::atomic<uint64_t> g_nextClipId{1};

// Writes little-endian fields into a file image of a known size.
class WavWriter {
 public:
  // Writes are not bounds-checked, so the size must cover every field that follows.
  explicit WavWriter(size_t size) : bytes_(size) {}
  void Tag(const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<uint8_t>(tag[i]);
  }
  void U16(uint32_t v) {
    bytes_[at_++] = static_cast<uint8_t>(v & 0xff);
    bytes_[at_++] = static_cast<uint8_t>((v >> 8) & 0xff);
  }
  void U32(uint32_t v) {
    // Low half first: 0x11223344 goes out as 44 33 22 11.
    U16(v & 0xffff);
    U16(v >> 16);
  }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
};

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      samples_(std::move(samples)),
      sampleCount_(samples_.size()),
      id_(g_nextClipId++) {}

AudioClip::AudioClip(std::string name, int sampleRate, AudioClipRecipe recipe, uint32_t seed)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      recipe_(std::move(recipe)),
      seed_(seed),
      sampleCount_(recipe_->SampleCount(sampleRate)),
      id_(g_nextClipId++) {}

// The first call changes mutable members without a lock, so it must not overlap another call on
// the same clip.
const std::vector<int16_t>& AudioClip::samples() const {
  if (recipe_) {
    samples_ = recipe_->Render(sampleRate_, seed_);
    recipe_.reset();
  }
  return samples_;
}

float AudioClip::length() const {
  return sampleRate_ > 0 ? static_cast<float>(sampleCount_) / static_cast<float>(sampleRate_)
                         : 0.0f;
}

std::vector<uint8_t> AudioClip::ToWav() const {
  constexpr uint32_t kChannels = 1, kBytesPerSample = 2, kHeaderBytes = 44;
  const auto rate = static_cast<uint32_t>(sampleRate_);
  const std::vector<int16_t>& pcm = samples();
  const auto dataBytes = static_cast<uint32_t>(pcm.size() * kBytesPerSample);
  WavWriter w(kHeaderBytes + dataBytes);
  w.Tag("RIFF");
  // The RIFF size leaves out its own tag and length field: 100 samples give 200 data bytes, so 236
  // in a 244-byte image.
  w.U32(kHeaderBytes - 8 + dataBytes);
  w.Tag("WAVE");
  w.Tag("fmt ");
  w.U32(16);  // size of the format block
  w.U16(1);   // PCM
  w.U16(kChannels);
  w.U32(rate);
  w.U32(rate * kChannels * kBytesPerSample);  // bytes per second
  w.U16(kChannels * kBytesPerSample);         // bytes per frame
  w.U16(16);                                  // bits per sample
  w.Tag("data");
  w.U32(dataBytes);
  for (int16_t s : pcm) w.U16(static_cast<uint16_t>(s));
  return w.Take();
}

}  // namespace vt
