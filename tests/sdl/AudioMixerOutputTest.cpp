// The SDL_mixer output on SDL's dummy audio driver (no sound card needed).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioBank.h"
#include "engine/sdl/MixerOutput.h"
#include "platform/core/Log.h"

namespace vt::test {
namespace {

// Sets SDL_AUDIODRIVER for one test.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    // Copied at once, since the setenv below may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    // An empty saved_ stands for a variable that was unset or set to nothing; both end up unset.
    if (saved_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
  }

 private:
  std::string saved_;
};

TEST(AudioMixerOutputTest, MixerAcceptsTheSynthesisedClipsAndPlaysThem) {
  // Locals are destroyed in reverse order: the output goes first, while the bank's clips still
  // exist, and the variable is restored last.
  AudioDriver driver("dummy");
  AudioBank bank;
  ASSERT_EQ(bank.LoadFile(AudioBank::DefaultPath()), "");
  auto output = MixerOutput::Open();
  ASSERT_NE(output, nullptr);
  for (const std::string& name : bank.Names()) {
    SCOPED_TRACE(name);
    AudioOutput::Voice v = output->Play(*bank.Find(name), 0.5f, false);
    EXPECT_NE(v, 0u) << "the mixer read the WAV image";
    output->SetVolume(v, 0.1f);
    output->Stop(v);
    output->Stop(v);  // already stopped: ignored
  }
  // This voice is never stopped, so the output is destroyed while it is still held.
  AudioOutput::Voice looped = output->Play(*bank.Find("coin"), 1, true);
  EXPECT_NE(looped, 0u);
}

TEST(AudioMixerOutputTest, NoDeviceMeansSilentWithOneLogLine) {
  AudioDriver driver("no-such-driver");
  std::vector<std::string> lines;
  SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_EQ(MixerOutput::Open(), nullptr);
  // The sink holds a reference to the local lines, so it is replaced before they go out of scope.
  SetLogSink({});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace vt::test
