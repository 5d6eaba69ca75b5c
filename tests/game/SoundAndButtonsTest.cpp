// The music and the sound switch, the cues for the loss screen, and buttons that sink and click.
#include "GameTestFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"

namespace vt::game::test {
namespace {

// Plays the real game through the shared fixture and reads the play count and last clip of its
// audio sources, so silence shows as a count that stands still. One test turns the stored switch
// off and on during a run; the other plays on to the loss screen and holds its button down.
AudioSource& SourceOf(Engine& e, const char* name) {
  return *e.Find(name)->GetComponent<AudioSource>();
}

TEST_F(GameTest, TheSoundSwitchStopsAndRestartsTheMusicAndTheEffects) {
  Start();
  StartRun();
  AudioSource& music = SourceOf(*engine, "Music");
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.lastPlayed(), "music");
  EXPECT_TRUE(music.loop);

  store.SetInt(keys::kIsMusic, 1);  // the home screen's switch, off
  // The stored value is written first and then applied by this call; 1 means silent and 0 means
  // sounding.
  bm().UpdateMusicSetting();
  Frames(1);
  EXPECT_FALSE(music.isPlaying());
  AudioSource& run = SourceOf(*engine, names::kBirdManager);
  const int playsBefore = run.playCount();
  Press();
  Seconds(0.5);
  Release();
  Frames(1);
  // Without a laid egg the unchanged play count below would prove nothing.
  ASSERT_GT(Eggs(), 0);
  EXPECT_EQ(run.playCount(), playsBefore) << "the eggs are silent too";
  EXPECT_FALSE(music.isPlaying());

  store.SetInt(keys::kIsMusic, 0);
  bm().UpdateMusicSetting();
  Frames(1);
  EXPECT_TRUE(music.isPlaying());
  const int eggs = Eggs();
  Press();
  Seconds(0.5);
  Release();
  Frames(1);
  ASSERT_GT(Eggs(), eggs);
  EXPECT_GT(run.playCount(), playsBefore);
}

TEST_F(GameTest, TheLossScreenSoundsAndItsButtonSinksAndClicksWhilePressed) {
  Start();
  StartRun();
  ASSERT_TRUE(PlayUntil([&] { return ui().reloadmenu->activeSelf(); }, 900));
  Frames(1);
  EXPECT_EQ(SourceOf(*engine, "SoundCues").lastPlayed(), "lose");

  GameObject& retry = *engine->Find("RetryBtn");
  AudioSource& click = *retry.GetComponent<AudioSource>();
  Press(retry.GetComponent<RectTransform>()->Absolute().Center());
  // Held for ten frames, a click played on each frame would count about 10 and not 1.
  Frames(10);
  EXPECT_LT(retry.localScale().x, 0.95f);
  EXPECT_EQ(click.lastPlayed(), "click");
  EXPECT_EQ(click.playCount(), 1) << "one click per press, not per frame";
  Release();
  Frames(1);
  EXPECT_EQ(State(), "ready") << "the press still clicked the button";
  EXPECT_EQ(retry.localScale().x, 1) << "a screen shown again shows its button at rest";
}

}  // namespace
}  // namespace vt::game::test
