// Stars fly to the coin counter and add one coin each to the stored balance; a bonus grid
// holds 48 of them. The last tests play the real game scene: the bird and a bursting egg
// collect stars through the scene's own wiring.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <utility>

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/level/StarBehaviour.h"
#include "game/level/StarCreator.h"
#include "game/run/BirdManager2.h"
#include "game/run/EggBehaviour.h"
#include "GameTestFixture.h"
#include "platform/store/MemoryStore.h"

namespace vt::game {
namespace {

// Follows a star from the first touch to the stored coin, in two settings. StarsTest builds a
// small scene with one star and its target, calls MoveStar directly and steps frames of a sixtieth
// of a second. StarsGameTest uses the real game, where the bird or a burst egg brings the star.
// The stored balance is the measure in both, and the counter's text has to follow it.
constexpr double kFrame = 1.0 / 60;
// The star starts at the origin, so its x position is also the distance flown, out of 10 units.
constexpr Vec3 kTargetAt{10, 0, 0};

class StarsTest : public ::testing::Test {
 protected:
  StarsTest() {
    engine.services().store = &store;
    // The scene is built anew on each load, so a case that used up its star finds another after
    // the next Load.
    engine.RegisterScene("Stars", [](Scene& s) {
      GameObject& ui = s.CreateObject(names::kUIHandler);
      ui.AddComponent<UIHandler>().startxt = &s.CreateObject("StarTxt").AddComponent<Text>();
      s.CreateObject(names::kBirdManager).AddComponent<BirdManager2>();
      GameObject& target = s.CreateObject("StarTarget");
      target.SetPosition(kTargetAt);
      GameObject& star = s.CreateObject("Star");
      star.SetTag(tags::kStar);
      star.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f}, Vec2{}, true);
      star.AddComponent<StarBehaviour>().startarget = &target;
      s.CreateObject("Grid").SetPosition({100, 50, 0});
    });
  }
  void Load() {
    engine.LoadSceneNow("Stars");
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  UIHandler& Flow() { return *engine.Find(names::kUIHandler)->GetComponent<UIHandler>(); }
  StarBehaviour& Star() { return *engine.Find("Star")->GetComponent<StarBehaviour>(); }
  std::string CoinText() { return Flow().startxt->text; }

  // Declared before the engine, which holds a pointer to it: members are destroyed in reverse
  // order, so the store outlives the engine.
  MemoryStore store;
  Engine engine;
};

TEST_F(StarsTest, AStarFliesToTheCounterAndAddsOneStoredCoin) {
  struct Case {
    const char* what;
    int stored;
    const char* shown;
    int expected;
  } cases[] = {
      {"text and store agree", 7, "7", 8},
      {"the text shows 0 after a reload", 4000, "0", 4001},
      {"the text is not a number", 12, "", 13},
      {"the balance is at the largest int", INT_MAX, "5", INT_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.SetInt(keys::kCoin, c.stored);
    Load();
    // The text is set apart from the store to show which one is counted from: 4000 stored with "0"
    // shown gives 4001, not 1. At INT_MAX the balance stays where it is instead of overflowing.
    Flow().startxt->text = c.shown;
    // The reference turns false when the object is destroyed, so the star can still be asked about
    // after it is gone.
    ObjectRef star = &Star().gameObject();
    Star().MoveStar();
    EXPECT_EQ(star->parent(), engine.Find(names::kBirdManager)) << "it travels with the run";
    Frames(1);
    EXPECT_NEAR(star->position().x, 18 * kFrame, 1e-4) << "18 units a second";
    // 10 units at 0.3 a frame: 0.4 short after 32 frames, counted in the 33rd.
    Frames(31);
    EXPECT_EQ(store.GetInt(keys::kCoin), c.stored) << "not there yet";
    Frames(1);
    EXPECT_EQ(store.GetInt(keys::kCoin), c.expected);
    EXPECT_EQ(CoinText(), std::to_string(c.expected));
    Frames(1);
    EXPECT_FALSE(star) << "a counted star is gone";
  }
}

// Touches the star every frame after the star's own frame tick, as a bird or egg resting on
// it would, also in the frame in which it is counted.
class Toucher : public BehaviourOf<Toucher> {
 public:
  // Empty until the test sets it, and false again once the star is destroyed, which ends the
  // touching.
  ObjectRef star;
  int touches = 0;
  void Update() override {
    if (!star) return;
    star->GetComponent<StarBehaviour>()->MoveStar();
    ++touches;
  }
};

TEST_F(StarsTest, AStarTouchedAgainWhileItFliesCountsOnce) {
  store.SetInt(keys::kCoin, 3);
  Load();
  ObjectRef star = &Star().gameObject();
  auto& toucher = engine.activeScene()->CreateObject("Toucher").AddComponent<Toucher>();
  Frames(1);
  toucher.star = star;
  Frames(10);
  EXPECT_TRUE(Star().ismove);
  // Ten frames at 0.3 make 3 units, with 0.01 for rounding. Touches that each added a step of
  // their own would carry it further.
  EXPECT_LT(star->position().x, 10 * 0.3f + 0.01f) << "it keeps flying at its speed";
  Frames(60);
  EXPECT_FALSE(star);
  // The flight takes about 33 frames, so more than 30 touches cover nearly all of it, and the
  // balance still rises only from 3 to 4.
  EXPECT_GT(toucher.touches, 30);
  EXPECT_EQ(store.GetInt(keys::kCoin), 4);
  EXPECT_EQ(CoinText(), "4");
}

TEST_F(StarsTest, AStarThatIsNotTouchedStaysAndCountsNothing) {
  store.SetInt(keys::kCoin, 3);
  Load();
  Frames(60);
  EXPECT_EQ(engine.Find("Star")->position(), (Vec3{}));
  EXPECT_EQ(store.GetInt(keys::kCoin), 3);
}

TEST_F(StarsTest, ABonusGridHolds48StarsOnItsGrid) {
  Load();
  GameObject& grid = *engine.Find("Grid");
  grid.AddComponent<StarCreator>();
  Frames(1);
  ASSERT_EQ(grid.childCount(), 48);
  // A set drops duplicates, so two stars in one cell would leave it smaller than the expected one.
  std::set<std::pair<float, float>> cells;
  for (GameObject* child : grid.children()) {
    auto* star = child->GetComponent<StarBehaviour>();
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->isBounsStar);
    EXPECT_FALSE(star->ismove);
    EXPECT_TRUE(child->CompareTag(tags::kStar));
    cells.insert({child->localPosition().x, child->localPosition().y});
  }
  std::set<std::pair<float, float>> expected;
  // Six rows, y from 3 down to -2, by eight columns, x from -4 to 3, make the 48 cells.
  for (int y = 3; y >= -2; --y)
    for (int x = -4; x <= 3; ++x) expected.insert({static_cast<float>(x), static_cast<float>(y)});
  EXPECT_EQ(cells, expected);
  // The grid stands at (100, 50) and its first cell at (-4, 3), which gives (96, 53) in the world.
  EXPECT_EQ(grid.child(0)->position(), (Vec3{96, 53, 0})) << "the first star, top left";
  EXPECT_FALSE(Star().isBounsStar) << "the star copied stays as it was";
}

class StarsGameTest : public test::GameTest {
 protected:
  // A copy of the scene's star placed at a point.
  GameObject& StarAt(Vec3 at) { return *engine->Instantiate(*engine->Find("Star"), at, 0); }
  // Waits for the exact balance: a star counted twice within one frame would skip the value, and
  // the wait would run out.
  bool Counted(int coins) {
    return FramesUntil([&] { return store.GetInt(keys::kCoin) == coins; }, 180);
  }
};

TEST_F(StarsGameTest, TheBirdCollectsAStarInItsWay) {
  store.SetInt(keys::kCoin, 4000);
  Start();
  StartRun();
  ASSERT_EQ(ui().startxt->text, "4000");
  ui().startxt->text = "0";  // whatever the text shows, the store counts
  Vec3 at = bird().position();
  // Level with the bird and 1.5 units further along x, so the run itself brings the two together.
  ObjectRef star = &StarAt({at.x + 1.5f, at.y, 0});
  ASSERT_TRUE(Counted(4001)) << State();
  EXPECT_EQ(ui().startxt->text, "4001");
  Frames(2);
  EXPECT_FALSE(star);
  // Half a second more would bring out a second count of the same star.
  Frames(30);
  EXPECT_EQ(store.GetInt(keys::kCoin), 4001);
  ASSERT_NE(engine->Find("Star"), nullptr) << "the scene's star stays for the next burst";
}

TEST_F(StarsGameTest, ABurstingEggLeavesAStarThatIsCounted) {
  store.SetInt(keys::kCoin, 10);
  Start();
  StartRun();
  Press();
  ASSERT_TRUE(FramesUntil([&] { return Eggs() > 0; }, 60));
  Release();
  GameObject* egg = engine->Find("EggHolder")->child(0);
  // Burst by a direct call, so the result does not depend on where the egg would have landed.
  egg->GetComponent<EggBehaviour>()->DestroyEgg();
  ASSERT_TRUE(Counted(11)) << State();
  Frames(30);
  EXPECT_EQ(store.GetInt(keys::kCoin), 11);
}

}  // namespace
}  // namespace vt::game
