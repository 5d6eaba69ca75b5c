#pragma once
// Sound through SDL_mixer on the default audio device. Clips are handed to the mixer as WAV
// images in memory the first time they play and kept decoded until the output closes. Voices
// are mixed with headroom (at half their level), so overlapping sounds do not clip.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace vt {

class MixerOutput : public AudioOutput {
 public:
  // Opens the audio device; null, with one log line, when there is none (the game then
  // runs silent).
  static std::unique_ptr<AudioOutput> Open();
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  Voice Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(Voice voice) override;
  void SetVolume(Voice voice, float volume) override;

 private:
  MixerOutput();
  Mix_Chunk* ChunkOf(const AudioClip& clip);
  // The channel still playing the voice, or -1.
  int ChannelOf(Voice voice) const;

  std::map<uint64_t, Mix_Chunk*> chunks_;  // by clip id
  std::vector<Voice> channelVoice_;        // the voice last started on each channel
  Voice nextSerial_ = 1;
};

}  // namespace vt
