#include "engine/audio/AudioClip.h"

#include <atomic>

namespace vt {
namespace {

std::atomic<uint64_t> g_nextClipId{1};

// Writes little-endian fields into a file image of a known size.
class WavWriter {
 public:
  explicit WavWriter(size_t size) : bytes_(size) {}
  void Tag(const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) bytes_[at_++] = static_cast<uint8_t>(tag[i]);
  }
  void U16(uint32_t v) {
    bytes_[at_++] = static_cast<uint8_t>(v & 0xff);
    bytes_[at_++] = static_cast<uint8_t>((v >> 8) & 0xff);
  }
  void U32(uint32_t v) {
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
      id_(g_nextClipId++) {}

float AudioClip::length() const {
  return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_)
                         : 0.0f;
}

std::vector<uint8_t> AudioClip::ToWav() const {
  constexpr uint32_t kChannels = 1, kBytesPerSample = 2, kHeaderBytes = 44;
  const auto rate = static_cast<uint32_t>(sampleRate_);
  const auto dataBytes = static_cast<uint32_t>(samples_.size() * kBytesPerSample);
  WavWriter w(kHeaderBytes + dataBytes);
  w.Tag("RIFF");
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
  for (int16_t s : samples_) w.U16(static_cast<uint16_t>(s));
  return w.Take();
}

}  // namespace vt
