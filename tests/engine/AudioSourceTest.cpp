// Sound sources: what plays, for how long, and what reaches the output.
#include <memory>

#include "EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

namespace vt::test {
namespace {

// An output that records what it is asked to do.
class RecordingOutput : public AudioOutput {
 public:
  struct Call {
    std::string what;  // "play <clip>", "stop", "volume"
    Voice voice;
    float volume;
  };
  // Not owned. The vector lives in the test's body, which ends before the fixture's engine is torn
  // down, so a test must stop or destroy its source before returning, or a late Stop would write
  // to a dead vector.
  std::vector<Call>* calls;
  explicit RecordingOutput(std::vector<Call>* out) : calls(out) {}
  // Voices are numbered from 1 upwards and not reused, so a test can tell which sound a later stop
  // or volume call refers to. The loop flag is not recorded.
  Voice Play(const AudioClip& clip, float volume, bool) override {
    calls->push_back({"play " + clip.name(), ++last_, volume});
    return last_;
  }
  // The volume of 0 is a filler here, not a volume that was asked for.
  void Stop(Voice v) override { calls->push_back({"stop", v, 0}); }
  void SetVolume(Voice v, float volume) override { calls->push_back({"volume", v, volume}); }

 private:
  Voice last_ = 0;
};

// Both pointers stay null until Start has run, so a test calls it before touching them. Start also
// takes the output, which lets one fixture serve the timing tests without a device and the tests
// that read recorded calls.
class AudioSourceTest : public EngineTest {
 protected:
  // A 0.5 s "beep" and a 0.1 s "blip"; headless unless an output is given.
  void Start(std::unique_ptr<AudioOutput> output = nullptr) {
    auto system = std::make_unique<AudioSystem>(std::move(output));
    // Length is samples over rate: 500 samples at 1000 per second last 0.5 s, and 100 last 0.1 s.
    // The samples are zeros, as these tests look at time and calls and not at the sound.
    system->bank().Add(AudioClip("beep", 1000, std::vector<int16_t>(500)));
    system->bank().Add(AudioClip("blip", 1000, std::vector<int16_t>(100)));
    // Taken before the move below empties the unique_ptr; the system itself stays where it is,
    // owned by the engine.
    audio = system.get();
    engine.AddSystem(std::move(system));
    Load([&](Scene& s) {
      source = &s.CreateObject("Speaker").AddComponent<AudioSource>();
      source->clip = "beep";
    });
  }
  AudioSystem* audio = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipsLengthOfRealTimeUntilStopped) {
  Start();
  EXPECT_TRUE(audio->silent());
  engine.SetTimeScale(0);  // sound keeps real time
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->playCount(), 1);
  EXPECT_EQ(source->lastPlayed(), "beep");
  Frames(29);  // 0.483 s
  EXPECT_TRUE(source->isPlaying());
  // Now 31 frames, 0.517 s, have passed, just over the clip's half second.
  Frames(2);
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  Frames(10);
  source->Play();  // restarts: a full 0.5 s from now
  // By now 35 frames, 0.583 s, have passed since the earlier Play, which would have ended, but
  // only 25 frames, 0.417 s, since the restart.
  Frames(25);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->playCount(), 3);

  source->loop = true;
  source->Play();
  // Two seconds, four times the clip's length.
  Frames(120);
  EXPECT_TRUE(source->isPlaying()) << "a loop plays until stopped";
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemToo) {
  Start();
  source->PlayOneShot("blip");
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->lastPlayed(), "blip");
  Frames(7);  // 0.117 s
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  Frames(20);
  source->PlayOneShot("blip");
  source->PlayOneShot("beep");
  // The clip started 40 frames ago, 0.667 s, and is over. The blip ended after 0.1 s, so what
  // still plays is the beep shot, 20 frames old.
  Frames(20);  // the clip has ended, the second one-shot has not
  EXPECT_TRUE(source->isPlaying());
  // One-shots count as plays too: the first blip, the Play, then the two shots.
  EXPECT_EQ(source->playCount(), 4);
  EXPECT_EQ(source->lastPlayed(), "beep");
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, HiddenDisabledOrUnknownPlaysNothing) {
  Start();
  source->Play();
  source->gameObject().SetActive(false);
  Frames(1);
  EXPECT_FALSE(source->isPlaying()) << "hiding stops the sound by the end of the frame";
  // Play and PlayOneShot on a hidden object are dropped, not kept for later: showing the object
  // again must not start them.
  source->Play();
  source->PlayOneShot("blip");
  source->gameObject().SetActive(true);
  source->SetEnabled(false);
  source->Play();
  source->SetEnabled(true);
  source->clip = "nope";
  source->Play();
  source->PlayOneShot("nope");
  EXPECT_FALSE(source->isPlaying());
  // Refused plays are not counted; the 1 is the Play made before hiding.
  EXPECT_EQ(source->playCount(), 1);
}

TEST_F(AudioSourceTest, PlayRestartsItsOwnVoiceAndLeavesOneShotsAlone) {
  std::vector<RecordingOutput::Call> calls;
  Start(std::make_unique<RecordingOutput>(&calls));
  source->volume = 0.5f;
  source->Play();                     // voice 1
  source->PlayOneShot("blip", 0.5f);  // voice 2
  source->Play();                     // stops 1, plays 3
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].what, "play beep");
  EXPECT_FLOAT_EQ(calls[0].volume, 0.5f);
  EXPECT_EQ(calls[1].what, "play blip");
  // A shot's own volume is multiplied by the source's: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(calls[1].volume, 0.25f);
  EXPECT_EQ(calls[2].what, "stop");
  EXPECT_EQ(calls[2].voice, 1u);
  EXPECT_EQ(calls[3].what, "play beep");

  calls.clear();
  source->mute = true;
  // The mute flag is a plain field, so the change reaches the output when a frame runs. Voices 3
  // and 2 are alive, and the source's own voice is updated before its one-shot.
  Frames(1);
  ASSERT_EQ(calls.size(), 2u) << "muting silences every voice of the source";
  EXPECT_EQ(calls[0].what, "volume");
  EXPECT_EQ(calls[0].volume, 0);
  EXPECT_EQ(calls[1].voice, 2u);

  calls.clear();
  engine.Destroy(&source->gameObject());
  // Destroy takes effect during a frame, so the stops are looked for after one.
  Frames(1);
  ASSERT_EQ(calls.size(), 2u) << "a destroyed source stops its voices";
  EXPECT_EQ(calls[0].what, "stop");
  EXPECT_EQ(calls[1].what, "stop");
}

TEST_F(AudioSourceTest, OneClipFiredEveryFrameCutsItsOldestShotBeyondTwo) {
  std::vector<RecordingOutput::Call> calls;
  Start(std::make_unique<RecordingOutput>(&calls));
  source->PlayOneShot("beep");  // voice 1
  source->PlayOneShot("blip");  // voice 2: another clip, not counted with the beeps
  source->PlayOneShot("beep");  // voice 3
  source->PlayOneShot("beep");  // stops 1, plays 4
  source->PlayOneShot("beep");  // stops 3, plays 5
  std::vector<std::string> what;
  what.reserve(calls.size());
  for (const auto& c : calls) what.push_back(c.what + " " + std::to_string(c.voice));
  // At most two shots of one clip sound together, and the older is stopped before the new one
  // starts. The blip, though older than voice 3, is left alone.
  EXPECT_EQ(what, (std::vector<std::string>{"play beep 1", "play blip 2", "play beep 3", "stop 1",
                                            "play beep 4", "stop 3", "play beep 5"}));
  // Shots that were cut short still count as plays.
  EXPECT_EQ(source->playCount(), 5);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();  // while the recording lasts
}

TEST_F(AudioSourceTest, CopyTakesTheSettingsButNotWhatPlays) {
  Start();
  source->loop = true;
  source->volume = 0.3f;
  source->Play();
  GameObject* copy = engine.Instantiate(source->gameObject());
  auto* copied = copy->GetComponent<AudioSource>();
  EXPECT_EQ(copied->clip, "beep");
  EXPECT_TRUE(copied->loop);
  EXPECT_FLOAT_EQ(copied->volume, 0.3f);
  // The original is looping at this moment, so a copied playing state would show here.
  EXPECT_FALSE(copied->isPlaying());
  EXPECT_EQ(copied->playCount(), 0);
}

}  // namespace
}  // namespace vt::test
