// The built-in bot plays the real game headless, from a fresh store, through the boot scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "RunVantrel.h"

#include "game/ads/AdOverlay.h"
#include "app/Autoplay.h"
#include "app/AutoplaySight.h"
#include "app/EngineSetup.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "game/run/BirdManager2.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/scene/GameScenes.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/store/MemoryStore.h"
#include "platform/device/RecordingVibration.h"
#include "platform/ads/SimulatedAdMediation.h"

namespace vt {
namespace {

// Runs the real game engine over in-memory and simulated services, with the bot as its only
// finger, and judges the outcome from the game state, the store and the scene objects. Start
// builds an engine around the fixture's members, and FramesUntil or a plain loop then steps it at
// 60 frames a second. Store, ads and bot outlive each engine, so a test sets the level in the
// store, or swaps the bot, before calling Start. The last test instead launches the program as a
// separate process and reads its dump.
class AutoplayTest : public ::testing::Test {
 protected:
  AutoplayTest() : ads(SimulatedAdSettings::Headless(AdFill::Fill)) {}
  // The engine holds pointers to the services and a callback into the bot, so it must go before
  // them.
  ~AutoplayTest() override { engine.reset(); }

  void Start(uint64_t seed) {
    std::string error;
    // The new engine is built before the assignment releases the old one, so tests that start more
    // than once reset engine first to keep two from living side by side.
    engine = EngineSetup::MakeGameEngine({&store, &ads, &analytics, &vibration, nullptr, ""}, &ads,
                                         true, seed, &error);
    ASSERT_TRUE(engine) << error;
    engine->SetInputSource([this](Input& in) { bot.Feed(*engine, in); });
    engine->LoadSceneNow(game::names::kBootScene);
  }

  // Steps frames until pred holds; false when it did not within a minute of game time.
  bool FramesUntil(const std::function<bool()>& pred) {
    // 3600 steps of 1/60 s make the minute. The check comes before the step, so a condition that
    // already holds costs no frame.
    for (int i = 0; i < 60 * 60; ++i) {
      if (pred()) return true;
      engine->Frame(1.0 / 60);
    }
    // Covers what the last step brought about, which the loop no longer checks.
    return pred();
  }

  // Looks everything up afresh because scenes change while frames run; a missing object, component
  // or menu counts as not shown.
  bool WinMenuShown() const {
    GameObject* ui = engine->Find(game::names::kUIHandler);
    auto* handler = ui ? ui->GetComponent<game::UIHandler>() : nullptr;
    return handler && handler->winmenu && handler->winmenu->activeInHierarchy();
  }

  MemoryStore store;
  SimulatedAdMediation ads;
  MemoryAnalytics analytics;
  RecordingVibration vibration;
  Autoplay bot;
  std::unique_ptr<Engine> engine;
};

TEST_F(AutoplayTest, ClearsTheFirstLevelFromAFreshStoreAndTheWinScreenShows) {
  Start(7);
  std::string last;
  bool lost = false;
  // The predicate also records: lost latches, so a loss followed by a later win would still fail
  // the test.
  ASSERT_TRUE(FramesUntil([&] {
    last = game::CurrentState(*engine);
    lost = lost || last == "loss";
    return last == "win";
  })) << last;
  EXPECT_FALSE(lost);
  EXPECT_EQ(store.GetInt(game::keys::kLevelNo), 2);
  EXPECT_TRUE(FramesUntil([&] { return WinMenuShown(); }));
  EXPECT_FALSE(bot.holding()) << "the bot lets go once the level is won";
}

// An imposter level is won only by catching the crew: the bot chases it down.
TEST_F(AutoplayTest, CatchesTheCrewOnImposterLevelsThreeAndSix) {
  for (int level : {3, 6}) {
    // Assigning keeps the store's address, which the next engine is given.
    store = MemoryStore();
    store.SetInt(game::keys::kLevelNo, level);
    Start(7);
    std::string last;
    ASSERT_TRUE(FramesUntil([&] {
      last = game::CurrentState(*engine);
      // Stops at a loss too, so a lost level is reported at once instead of after the whole
      // minute.
      return last == "win" || last == "loss";
    })) << level;
    EXPECT_EQ(last, "win") << "level " << level;
    EXPECT_EQ(store.GetInt(game::keys::kLevelNo), last == "win" ? level + 1 : level);
    engine.reset();
  }
}

TEST_F(AutoplayTest, ClearsTheFeverLevelRunningThroughItsWallsInFever) {
  store.SetInt(game::keys::kLevelNo, 8);
  Start(1);
  bool fever = false;
  ASSERT_TRUE(FramesUntil([&] {
    GameObject* m = engine->Find(game::names::kBirdManager);
    auto* bm = m ? m->GetComponent<game::BirdManager2>() : nullptr;
    // Latched, since fever may be over by the time the win menu shows.
    fever = fever || (bm && bm->ispowerup);
    return WinMenuShown();
  }));
  EXPECT_TRUE(fever);
}

// A wall the bot must climb, unless fever has blasted it: then it is not drawn and not seen.
TEST(AutoplaySightTest, ABlastedWallIsNotSeen) {
  Engine engine;
  engine.RegisterScene("Sight", [](Scene& s) {
    GameObject& bird = s.CreateObject("Bird");
    bird.SetTag(game::tags::kBird);
    bird.SetPosition({0, 0.5f, 0});
    GameObject& ground = s.CreateObject("Ground");
    ground.SetTag(game::tags::kBottomBlock);
    ground.SetPosition({0, -2, 0});
    ground.AddComponent<Sprite>().size = {40, 4};
    // Blocks 1 high at y 0.5, 1.5 and 2.5 stack without gaps, the lowest level with the bird.
    for (int row = 0; row < 3; ++row) {
      GameObject& wall = s.CreateObject("Wall");
      wall.SetTag(game::tags::kBlock);
      wall.SetPosition({3.5f, 0.5f + static_cast<float>(row), 0});
      wall.AddComponent<Sprite>().size = {1, 1};
    }
  });
  engine.LoadSceneNow("Sight");
  EXPECT_TRUE(AutoplaySight(engine).WantsEgg());
  // Tag, position and size stay as they were, so only visibility can change the answer.
  for (GameObject* wall : engine.FindGameObjectsWithTag(game::tags::kBlock))
    wall->GetComponent<Sprite>()->visible = false;
  EXPECT_FALSE(AutoplaySight(engine).WantsEgg());
}

TEST_F(AutoplayTest, SameSeedPlaysTheSameRun) {
  auto play = [&](uint64_t seed) {
    store = MemoryStore();
    Start(seed);
    std::vector<float> heights;
    for (int i = 0; i < 60 * 8; ++i) {
      engine->Frame(1.0 / 60);
      GameObject* bird = engine->FindWithTag(game::tags::kBird);
      // -100 stands for a frame without a bird, keeping the list at one entry per frame, 480 in
      // all.
      heights.push_back(bird ? bird->position().y : -100);
    }
    engine.reset();
    return heights;
  };
  std::vector<float> first = play(5);
  // Exact float comparison: a difference in a single frame fails.
  EXPECT_EQ(first, play(5));
}

// The noisy bot's finger follows the bot's wish a reaction time later, give or take the jitter,
// and the same seed gives the same jitter.
TEST_F(AutoplayTest, NoisyBotFollowsTheBotsWishAReactionTimeLater) {
  auto firstPressDelays = [&](uint64_t seed) {
    store = MemoryStore();
    store.SetInt(game::keys::kLevelNo, 2);  // two walls, two holds
    bot = Autoplay(Autoplay::Style::Noisy, seed);
    Start(7);
    // Separate from the bot, so that working out the wish here leaves the bot's own state alone.
    SightMemory memory;
    std::vector<int> wishes, presses;  // running frames where the wish and the finger went down
    bool wished = false, held = false;
    int frame = 0;
    // Replaces the source set by Start, so the bot must be fed here as well.
    engine->SetInputSource([&](Input& in) {
      bot.Feed(*engine, in);
      // Frames outside play or with time stopped are not numbered, so delays count running frames
      // only.
      if (game::CurrentState(*engine) != "running" || engine->time().timeScale == 0) return;
      ++frame;
      bool wish = AutoplaySight(*engine, &memory).WantsEgg();
      // Only the change from no wish to wish is noted, and likewise for the finger: a wish at
      // frame 100 pressed at 109 gives a delay of 9.
      if (wish && !wished) wishes.push_back(frame);
      if (bot.holding() && !held) presses.push_back(frame);
      wished = wish;
      held = bot.holding();
    });
    for (int i = 0; i < 60 * 30; ++i) engine->Frame(1.0 / 60);
    // The input callback refers to locals of this lambda, so the engine goes before they do.
    engine.reset();
    std::vector<int> delays;
    // Pairs the nth wish with the nth press; a wish still unanswered when the frames run out is
    // dropped.
    for (size_t i = 0; i < std::min(wishes.size(), presses.size()); ++i)
      delays.push_back(presses[i] - wishes[i]);
    return delays;
  };
  std::vector<int> delays = firstPressDelays(3);
  // Without this, an empty list would pass the range checks below.
  ASSERT_GE(delays.size(), 2u);
  for (int d : delays) {
    EXPECT_GE(d, Autoplay::kReactionFrames - Autoplay::kJitterFrames);
    EXPECT_LE(d, Autoplay::kReactionFrames + Autoplay::kJitterFrames);
  }
  EXPECT_EQ(delays, firstPressDelays(3));
}

TEST(AutoplayCommandLineTest, HeadlessAutoplayRunsUntilTheWin) {
  test::TempDir dir;
  test::ProcessResult r =
      test::RunVantrel({"--headless", "--autoplay", "--until", "win", "--frames", "3600", "--seed",
                        "3", "--dump", dir / "d.json", "--data-dir", dir.str()});
  // Checked before parsing, so a failed run shows its error output rather than a JSON exception.
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json dump = nlohmann::json::parse(test::ReadFile(dir / "d.json"));
  EXPECT_EQ(dump["state"], "win");
  EXPECT_EQ(dump["store"]["vantrel_levelno"], 2);
}

}  // namespace
}  // namespace vt
