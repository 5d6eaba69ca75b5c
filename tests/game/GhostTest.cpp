// The ghost of the furthest attempt: what an attempt keeps, what the next one runs beside, and
// that it changes nothing of the run.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "game/GameTestFixture.h"
#include "game/home/UIHandlerHome.h"
#include "game/run/GhostBird.h"

namespace vt::game::test {
namespace {

constexpr int kComposedLevel = 40;

class GhostTest : public GameTest {
 protected:
  GhostBird& ghost() const { return *engine->Find("Ghost")->GetComponent<GhostBird>(); }
  Sprite& ghostSprite() const { return *engine->Find("Ghost")->GetComponent<Sprite>(); }
  std::optional<keys::GhostPath> Stored() const {
    return keys::Ghost(store.GetString(keys::kGhost));
  }

  // Starts the level and lets the bird run into the first wall without a press.
  void LoseUnpressed() {
    StartRun();
    ASSERT_TRUE(FramesUntil([&] { return State() == "loss"; }, 60 * 30)) << State();
  }
  void Retry() {
    ui().RetryBtnClick();
    StartRun();
    Frames(1);  // the ghost begins in the first frame of the run
  }
};

TEST_F(GhostTest, ALostAttemptKeepsItsPositionsForItsLevel) {
  store.SetInt(keys::kLevelNo, kComposedLevel);
  Start();
  LoseUnpressed();
  auto kept = Stored();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->level, lh().BuiltLevelCode());
  EXPECT_EQ(kept->level, store.GetString(keys::kLevelCode));
  EXPECT_EQ(kept->points, ghost().kept);
  // Ten a second from the start of the run: the first at the start (after the run's first
  // step), the last a tenth of a second or less before the death.
  ASSERT_GT(kept->points.size(), 5u);
  EXPECT_NEAR(kept->points.front().x, bm().startBirdPos.x, BirdManager2::kStartSpeed / 60 + 0.01f);
  EXPECT_NEAR(ghost().runTime, static_cast<float>(kept->points.size()) * GhostBird::kSampleSeconds,
              0.12f);
  auto dead = keys::DeadPos(store.GetString(keys::kDeadPos));
  ASSERT_TRUE(dead);
  EXPECT_NEAR(kept->points.back().x, dead->x,
              BirdManager2::kStartSpeed * GhostBird::kSampleSeconds + 0.02f);
}

TEST_F(GhostTest, TheRetryRunsBesideTheKeptPathBehindTheBird) {
  store.SetInt(keys::kLevelNo, kComposedLevel);
  Start();
  LoseUnpressed();
  const std::vector<Vec2> first = Stored()->points;
  Retry();
  EXPECT_EQ(ghost().path, first);
  Seconds(1.0);
  ASSERT_TRUE(ghostSprite().visible);
  auto expected = GhostBird::At(first, ghost().runTime);
  ASSERT_TRUE(expected);
  EXPECT_NEAR(engine->Find("Ghost")->position().x, expected->x, 1e-4f);
  EXPECT_NEAR(engine->Find("Ghost")->position().y, expected->y, 1e-4f);
  EXPECT_LT(ghostSprite().order, bird().GetComponent<Sprite>()->order);
  EXPECT_LT(ghostSprite().color.a, 1.0f);
  EXPECT_EQ(ghostSprite().image.rfind("bird/skin0_", 0), 0u) << ghostSprite().image;
  // The same unpressed run: it dies where the ghost's path ends, and the ghost goes.
  ASSERT_TRUE(FramesUntil([&] { return State() == "loss"; }, 60 * 30));
  EXPECT_FALSE(ghostSprite().visible);
  EXPECT_EQ(Stored()->points, first);
}

TEST_F(GhostTest, OnlyAFurtherAttemptOrAnotherLevelsReplacesTheKeptOne) {
  struct Case {
    const char* what;
    bool sameLevel;
    float keptX;  // how far the kept path went
    bool replaced;
  } cases[] = {
      {"a kept one further ahead stays", true, 1000, false},
      {"a kept one behind is replaced", true, 0.5f, true},
      {"another level's is replaced however far", false, 1000, true},
  };
  for (const Case& c : cases) {
    store = MemoryStore();
    store.SetInt(keys::kLevelNo, kComposedLevel);
    Start();
    ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
    keys::GhostPath old{c.sameLevel ? lh().BuiltLevelCode() : "41;8,8",
                        {{0, 0.5f}, {c.keptX, 0.5f}}};
    const std::string oldText = keys::EncodeGhost(old);
    store.SetString(keys::kGhost, oldText);
    LoseUnpressed();
    EXPECT_EQ(store.GetString(keys::kGhost) != oldText, c.replaced) << c.what;
  }
}

TEST_F(GhostTest, TheSwitchHidesTheGhostAndTheRunStaysTheSame) {
  // Two games of the same seed and the same presses, one with the ghost shown: every object but
  // the ghost stands in the same place in every frame, and they end alike.
  auto play = [&](bool shown, std::vector<std::string>& frames) {
    store = MemoryStore();
    store.SetInt(keys::kLevelNo, kComposedLevel);
    Start();
    LoseUnpressed();
    ui().RetryBtnClick();
    ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
    // The settings open and close alike: the switch, or the gear again.
    ASSERT_TRUE(Click("SettingBtn"));
    ASSERT_TRUE(Click(shown ? "SettingBtn" : "GhostBtn"));
    EXPECT_EQ(store.GetInt(keys::kIsGhost), shown ? 0 : 1);
    EXPECT_EQ(O("GhostOff").activeSelf(), !shown);
    StartRun();
    for (int f = 0; f < 60 * 8; ++f) {
      if (f % 20 == 0) Press();
      if (f % 20 == 12) Release();
      Frames(1);
      if (f == 60) {
        EXPECT_EQ(ghostSprite().visible, shown);
      }
      std::string line;
      engine->VisitAll([&](GameObject& g) {
        if (g.name() != "Ghost" && g.activeInHierarchy())
          line += g.name() + FormatVec(g.position());
      });
      frames.push_back(line + State() + store.GetString(keys::kDeadPos));
    }
    EXPECT_FALSE(ghost().kept.empty());
  };
  std::vector<std::string> withGhost, without;
  play(true, withGhost);
  play(false, without);
  ASSERT_EQ(withGhost.size(), without.size());
  for (size_t f = 0; f < withGhost.size(); ++f)
    ASSERT_EQ(withGhost[f], without[f]) << "frame " << f;
}

TEST_F(GhostTest, ARevivedAttemptNeitherShowsNorKeepsOne) {
  store.SetInt(keys::kLevelNo, kComposedLevel);
  Start();
  LoseUnpressed();
  const std::string kept = store.GetString(keys::kGhost);
  store.SetInt(keys::kIsRevive, 1);
  store.SetFloat(keys::kRevivePoint1, 10);
  ui().ResetLevel();
  StartRun();
  ASSERT_TRUE(bm().isRevive);
  Seconds(1);
  EXPECT_FALSE(ghostSprite().visible);
  EXPECT_FALSE(ghost().running);
  ASSERT_TRUE(FramesUntil([&] { return State() == "loss"; }, 60 * 30));
  EXPECT_EQ(store.GetString(keys::kGhost), kept);
}

TEST(GhostPathTest, AtRunsBetweenTheKeptPositions) {
  const std::vector<Vec2> path = {{0, 0}, {1, 2}, {3, 2}};
  EXPECT_EQ(GhostBird::At(path, 0), Vec2(0, 0));
  EXPECT_NEAR(GhostBird::At(path, 0.05f)->x, 0.5f, 1e-5f);
  EXPECT_NEAR(GhostBird::At(path, 0.15f)->x, 2.0f, 1e-5f);
  EXPECT_FALSE(GhostBird::At(path, 0.25f));  // past the end: the attempt ended there
  EXPECT_FALSE(GhostBird::At({}, 0));
  EXPECT_FALSE(GhostBird::At(path, -1));
}

}  // namespace
}  // namespace vt::game::test
