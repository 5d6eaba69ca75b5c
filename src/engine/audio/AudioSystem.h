#pragma once
// Sound for the engine: the clip bank, the output (a real mixer, or none: silent) and the end
// of frame upkeep of the sources that played. Headless runs use no output and no SDL audio;
// sources still keep their state (isPlaying, last clip, play count) so tests see what played.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBank.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"

namespace vt {

class AudioSystem : public System {
 public:
  // output null: silent.
  explicit AudioSystem(std::unique_ptr<AudioOutput> output = nullptr);

  std::string name() const override { return "audio"; }
  // Loads a clips file into the bank: "" or "<path>: <what is wrong>". With an output the
  // clips are synthesised here; silent, only those whose samples something asks for are.
  std::string LoadClips(const std::string& path = AudioBank::DefaultPath());
  AudioBank& bank() { return bank_; }
  AudioOutput* output() const { return output_.get(); }
  bool silent() const { return !output_; }

  // Keeps an eye on a source from its first play on (AudioSource calls it).
  void Track(AudioSource& source);
  void EndFrame() override;

 private:
  AudioBank bank_;
  std::unique_ptr<AudioOutput> output_;  // declared after the bank: closed first
  std::vector<Ref<AudioSource>> sources_;
};

}  // namespace vt
