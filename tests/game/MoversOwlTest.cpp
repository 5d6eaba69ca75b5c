// Movers slide towards their target only while the bird is in range, owls start at a whole
// height from 1 to 4, and an owl shows the warning once, while it comes, during a run.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/level/MovingPlatfromBehaviour.h"
#include "game/level/OwlBehaviour.h"
#include "game/level/Rotate.h"
#include "game/level/ThunderBehaviour.h"

namespace vt::game {
namespace {

// Drives the scripts of movers, owls, turning decorations and the thunder in a small engine scene,
// frame by frame. A test builds its pieces through the fixture's Load, places the bird or the owl
// by hand, steps frames and then compares positions, visibility or rotation. Load has to come
// before the lookups of the bird and the flow controller, because both dereference what they find.
constexpr double kFrame = 1.0 / 60;
constexpr Vec3 kMoverStart{20, 2, 0};
constexpr Vec3 kTargetAt{17, 2, 0};  // 3 units to the left

class MoversTest : public ::testing::Test {
 protected:
  // A scene with the bird, the flow controller and the warning; extra adds the test's pieces.
  void Load(const std::function<void(Scene&)>& extra) {
    // The builder takes extra by copy, because the registered scene can outlive the argument of
    // this call.
    engine->RegisterScene("Movers", [extra](Scene& s) {
      s.CreateObject("Bird").SetTag(tags::kBird);
      s.CreateObject(names::kUIHandler).AddComponent<UIHandler>();
      GameObject& warning = s.CreateObject(names::kOwlWarning);
      warning.SetPosition({10, 5, 0});
      // Hidden at first, so that a visible sprite later shows that a script turned it on.
      warning.AddComponent<Sprite>().visible = false;
      extra(s);
    });
    engine->LoadSceneNow("Movers");
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  // Looked up by tag on each call, so it gives the new bird after a replacement. There must be a
  // bird in the scene, as the result is dereferenced.
  GameObject& Bird() { return *engine->FindWithTag(tags::kBird); }
  UIHandler& Flow() { return *engine->Find(names::kUIHandler)->GetComponent<UIHandler>(); }

  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

// A mover with its target as a sibling, like in a land piece.
MovingPlatfromBehaviour& AddMover(Scene& s, const std::string& name, Vec3 at, Vec3 targetAt) {
  GameObject& piece = s.CreateObject(name + "Piece");
  GameObject& mover = s.CreateObject(name, &piece);
  mover.SetPosition(at);
  GameObject& target = s.CreateObject("Target", &piece);
  target.SetPosition(targetAt);
  auto& m = mover.AddComponent<MovingPlatfromBehaviour>();
  m.target = &target;
  return m;
}

TEST_F(MoversTest, AMoverMovesOnlyWhileTheBirdIsInRangeOfItsType) {
  // The mover stands at (20, 2). Type 0 moves with rangeY 0 although the bird is 1.5 lower, so the
  // vertical range plays no part there. For type 1 with a range of 2, a bird at y 1 is 1 unit off
  // and counts, while one at y -0.5 is 2.5 off and does not. Types 2 and -1 stay put even with the
  // bird 1 unit away.
  struct Case {
    const char* what;
    int type;
    float rangeY;
    Vec3 bird;
    bool moves;
  } cases[] = {
      {"type 0, the bird 5 units away", 0, 0, {15, 0.5f, 0}, true},
      {"type 0, the bird 7 units away", 0, 0, {13, 0.5f, 0}, false},
      {"type 1 with no vertical range", 1, 0, {18, 2, 0}, false},
      {"type 1, near both ways", 1, 2, {16, 1, 0}, true},
      {"type 1, too far below", 1, 2, {16, -0.5f, 0}, false},
      {"type 2", 2, 5, {19, 2, 0}, false},
      {"type -1", -1, 5, {19, 2, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old engine goes first: a plain assignment would build the new one while the old one
    // still lives.
    engine.reset();
    engine = std::make_unique<Engine>();
    Load([&](Scene& s) {
      auto& m = AddMover(s, "Mover", kMoverStart, kTargetAt);
      m.movingType = c.type;
      m.triggerDistanceY = c.rangeY;
    });
    Bird().SetPosition(c.bird);
    GameObject& mover = *engine->Find("Mover");
    Frames(1);
    const float moved = kMoverStart.x - mover.position().x;
    EXPECT_NEAR(moved, c.moves ? 5 * kFrame : 0, 1e-4) << "5 units a second towards the target";
    // 3 units at 5 a second take 36 frames, so 120 are enough to arrive and to show that it does
    // not overshoot.
    Frames(120);
    EXPECT_EQ(mover.position(), c.moves ? kTargetAt : kMoverStart) << "it stops at the target";
  }
}

TEST_F(MoversTest, AMoverStopsWhenTheBirdLeavesAndGoesOnWhenItIsBack) {
  Load([](Scene& s) { AddMover(s, "Mover", kMoverStart, kTargetAt); });
  GameObject& mover = *engine->Find("Mover");
  Bird().SetPosition({15, 0.5f, 0});
  Frames(12);
  const float halfway = mover.position().x;
  // 12 frames at 5 units a second make about 1 unit, from 20 to 19; the limit of 0.9 leaves room
  // for rounding.
  EXPECT_LT(halfway, kMoverStart.x - 0.9f);
  Bird().SetPosition({5, 0.5f, 0});
  Frames(30);
  EXPECT_FLOAT_EQ(mover.position().x, halfway);
  Bird().SetPosition({15, 0.5f, 0});
  // About 2 units are left, which take 24 frames.
  Frames(60);
  EXPECT_EQ(mover.position(), kTargetAt);
}

// A run reset replaces the bird: the mover finds the new one.
TEST_F(MoversTest, AMoverFollowsTheNextBirdAfterTheFirstIsGone) {
  Load([](Scene& s) {
    AddMover(s, "Mover", kMoverStart, kTargetAt);
    s.CreateTemplate("NextBird").SetTag(tags::kBird);
  });
  engine->Destroy(&Bird());
  // With no bird in the scene the mover has to hold its place.
  Frames(10);
  GameObject& mover = *engine->Find("Mover");
  EXPECT_EQ(mover.position(), kMoverStart);
  engine->Instantiate(*engine->activeScene()->FindTemplate("NextBird"), {18, 0.5f, 0}, 0);
  Frames(120);
  EXPECT_EQ(mover.position(), kTargetAt);
}

TEST_F(MoversTest, OwlsStartAtAWholeHeightFromOneToFourWithTheirTarget) {
  // Enough owls to see every height: if the four are drawn evenly, 40 draws miss one about 4 times
  // in 100,000.
  constexpr int kOwls = 40;
  Load([](Scene& s) {
    for (int i = 0; i < kOwls; ++i) {
      // 7.5 and 9.25 are neither whole nor within 1 to 4, so a height left as placed fails the
      // checks.
      auto& owl = AddMover(s, "Owl" + std::to_string(i), {100.0f + static_cast<float>(i), 7.5f, 0},
                           {70.0f + static_cast<float>(i), 9.25f, 0});
      owl.isOwl = 1;
    }
  });
  std::set<float> heights;
  for (int i = 0; i < kOwls; ++i) {
    GameObject& owl = *engine->Find("Owl" + std::to_string(i));
    const float y = owl.position().y;
    EXPECT_EQ(y, std::floor(y));
    EXPECT_GE(y, 1);
    EXPECT_LE(y, 4);
    EXPECT_FLOAT_EQ(owl.position().x, 100.0f + static_cast<float>(i)) << "x stays";
    Vec3 target = owl.GetComponent<MovingPlatfromBehaviour>()->target->position();
    EXPECT_EQ(target, (Vec3{70.0f + static_cast<float>(i), y, 0}))
        << "the target flies level with it";
    heights.insert(y);
  }
  EXPECT_EQ(heights.size(), 4u) << "all four heights are drawn";
}

TEST_F(MoversTest, TheOwlWarningShowsWhileTheOwlComesAndNeverAfterItPassed) {
  Load([](Scene& s) {
    GameObject& owl = s.CreateObject("Owl");
    owl.SetPosition({15, 3, 0});
    owl.AddComponent<OwlBehaviour>();
  });
  GameObject& owl = *engine->Find("Owl");
  GameObject& warning = *engine->Find(names::kOwlWarning);
  auto& sprite = *warning.GetComponent<Sprite>();
  auto at = [&](float x) {
    owl.SetPosition({x, 3, 0});
    Frames(1);
  };
  at(15);
  EXPECT_FALSE(sprite.visible) << "no run in progress";
  Flow().isplay = true;
  at(18);
  EXPECT_FALSE(sprite.visible) << "8 units away";
  // 6.5 units from the warning at x 10.
  at(16.5f);
  EXPECT_TRUE(sprite.visible) << "within 7 units";
  EXPECT_EQ(warning.position(), (Vec3{10, 3, 0})) << "own x, the owl's height";
  at(11);
  EXPECT_TRUE(sprite.visible);
  at(9.5f);
  EXPECT_FALSE(sprite.visible) << "the owl passed the warning";
  EXPECT_FALSE(owl.GetComponent<OwlBehaviour>()->once);
  // Back within 2 units on the coming side, where the warning would show again if once did not
  // hold it back.
  at(12);
  EXPECT_FALSE(sprite.visible) << "never again";
}

// The rate is per frame: a long frame turns as far as a short one.
TEST_F(MoversTest, ADecorationTurnsClockwiseBySpeedEveryFrame) {
  Load([](Scene& s) { s.CreateObject("Wheel").AddComponent<Rotate>().speed = 3; });
  GameObject& wheel = *engine->Find("Wheel");
  const float before = wheel.rotation();
  engine->Frame(1.0 / 60);
  engine->Frame(1.0 / 20);
  // Two frames at speed 3 make 6 degrees down, although the second frame lasts three times as
  // long.
  EXPECT_FLOAT_EQ(wheel.rotation(), before - 6);
}

TEST_F(MoversTest, TheThunderHidesItselfAtTheEndOfItsAnimation) {
  Load([](Scene& s) { s.CreateObject("Thunder").AddComponent<ThunderBehaviour>(); });
  GameObject& thunder = *engine->Find("Thunder");
  ASSERT_TRUE(thunder.GetComponent<ThunderBehaviour>()->CallMethod("HideThunder"))
      << "animation events call it by name";
  EXPECT_FALSE(thunder.activeSelf());
}

}  // namespace
}  // namespace vt::game
