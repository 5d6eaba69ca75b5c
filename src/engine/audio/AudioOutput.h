#pragma once
// Where sounds go: the mixer of a real audio device (sdl/MixerOutput). Without one the game
// is silent and only the sources' own state changes.
#include <cstdint>

namespace vt {

class AudioClip;

class AudioOutput {
 public:
  using Voice = uint64_t;  // one playing sound; 0 = none

  virtual ~AudioOutput() = default;
  // Starts clip at volume (0..1), over and over until stopped when loop. 0 when it cannot
  // play (every channel busy).
  virtual Voice Play(const AudioClip& clip, float volume, bool loop) = 0;
  // Stops the voice if it still plays; a finished voice is ignored.
  virtual void Stop(Voice voice) = 0;
  virtual void SetVolume(Voice voice, float volume) = 0;
};

}  // namespace vt
