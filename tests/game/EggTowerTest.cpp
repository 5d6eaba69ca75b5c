// Egg towers in land files ('2' to '4') and what a copy of one does in a run: it stacks its
// eggs under its figure, one a frame, when the bird comes within 7 units, and never again.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/imposter/StackImposter.h"
#include "game/imposter/StackImposterEgg.h"
#include "game/level/LandBuilder.h"
#include "game/level/LandTemplateFile.h"
#include "game/scene/SceneTemplates.h"

namespace vt::game {
namespace {

// Each Load builds the scene anew and points `tower` at the new copy, so one test can load several
// digits in turn. The helpers read through `tower` and need a Load before them.
class EggTowerTest : public ::testing::Test {
 protected:
  // A piece with a tower of `digit` ('2' to '4') at column 3, copied at x 10; the bird far
  // to the left and a run in progress.
  void Load(char digit) {
    // The digit goes in at column 3 of the row just above the ground. With the piece copied at x
    // 10, the middle of that cell is 10 + 3 + 0.5 = 13.5, the x the tests expect.
    std::string grid = "grid\n......\n......\n......\n......\n...";
    grid += digit;
    grid += "..\n======\n";
    std::string error;
    auto d = LandTemplateFile::Parse("width 6\nsafe 1 0.5\n" + grid, "lands/095.txt",
                                     LandTemplateFile::Kind::Land, error);
    ASSERT_TRUE(d) << error;
    // The parsed piece is captured by value, since the scene function must not lean on a local of
    // Load.
    engine.RegisterScene("Tower", [d](Scene& s) {
      s.CreateObject(names::kUIHandler).AddComponent<UIHandler>();
      GameObject& bird = s.CreateObject("Bird");
      bird.SetTag(tags::kBird);
      bird.SetPosition({-30, 0.5f, 0});
      LandBuilder::BuildLand(s, *d, "Land095", {{}, {}, &SceneTemplates::TowerEggTemplate(s)});
    });
    engine.LoadSceneNow("Tower");
    GameObject* piece =
        engine.Instantiate(*engine.activeScene()->FindTemplate("Land095"), {10, 0, 0}, 0);
    // One frame passes before the run is switched on, with the bird still 43.5 units from the
    // tower.
    Frame();
    engine.Find(names::kUIHandler)->GetComponent<UIHandler>()->isplay = true;
    tower = piece->FindChild(tags::kStackImposter);
    ASSERT_NE(tower, nullptr);
  }
  void Frame() { engine.Frame(1.0 / 60); }
  StackImposter& Behaviour() { return *tower->GetComponent<StackImposter>(); }
  GameObject& Figure() { return *tower->child(0); }
  // Child 0 is the figure, so the eggs are the children from index 1 on.
  int Eggs() { return tower->childCount() - 1; }
  void BirdAt(float x) { engine.FindWithTag(tags::kBird)->SetPosition({x, 0.5f, 0}); }

  Engine engine;
  GameObject* tower = nullptr;
};

TEST_F(EggTowerTest, TheDigitIsHowManyEggsTheTowerStacks) {
  for (char c : {'2', '3', '4'}) {
    Load(c);
    EXPECT_EQ(Behaviour().eggCount, c - '0');
    EXPECT_EQ(tower->position(), (Vec3{13.5f, 0, 0})) << "on the floor of its cell";
    EXPECT_EQ(Figure().tag(), tags::kStackImposter);
    EXPECT_EQ(Figure().position(), (Vec3{13.5f, 0.5f, 0}));
    EXPECT_EQ(Figure().GetComponent<Sprite>()->image, std::string("imposter/tower") + c)
        << "the figure shows how high it will stand";
  }
}

TEST_F(EggTowerTest, ATowerOfTwoBuildsTwoEggsOneAFrameWhenTheBirdIsNear) {
  Load('2');
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Eggs(), 0) << "the bird is far";
  // The bird lands at x 6.6, 6.9 units from the tower and so just inside its reach of 7.
  BirdAt(13.5f - 6.9f);
  Frame();
  EXPECT_EQ(Eggs(), 1);
  Frame();
  EXPECT_EQ(Eggs(), 2);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(Eggs(), 2) << "it never builds again";
  // The figure starts at y 0.5 and rises one unit for each egg: 0.5 + 2 = 2.5.
  EXPECT_NEAR(Figure().position().y, 2.5f, 1e-4) << "two units higher, on its eggs";
  for (int i = 0; i < 2; ++i) {
    GameObject& egg = *tower->child(i + 1);
    EXPECT_EQ(egg.tag(), tags::kStackImposterEgg);
    // The eggs fill the tower from the ground up, the first at 0.5 and the second at 1.5.
    EXPECT_NEAR(egg.position().y, 0.5f + static_cast<float>(i), 1e-4);
  }
}

TEST_F(EggTowerTest, NoRunNoTower) {
  Load('3');
  // Load leaves the run on. With the bird put half a unit from the tower, only this flag can hold
  // the eggs back.
  engine.Find(names::kUIHandler)->GetComponent<UIHandler>()->isplay = false;
  BirdAt(13);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(Eggs(), 0);
}

TEST_F(EggTowerTest, ABrokenTowerEggStaysWithoutLookOrContact) {
  Load('2');
  // At 1.5 units the tower starts at once, and a single frame gives the one egg that child 1
  // names.
  BirdAt(12);
  Frame();
  GameObject& egg = *tower->child(1);
  egg.GetComponent<StackImposterEgg>()->DestroyEggByBullet();
  Frame();
  ObjectRef ref = &egg;
  EXPECT_TRUE(ref) << "the egg stays in the scene";
  EXPECT_FALSE(egg.GetComponent<Sprite>()->visible);
  EXPECT_FALSE(egg.GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(egg.GetComponent<Rigidbody2D>()->isKinematic());
}

}  // namespace
}  // namespace vt::game
