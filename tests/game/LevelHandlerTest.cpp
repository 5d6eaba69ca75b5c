// The level generator in a small scene: hand-made levels, composed levels and their rules,
// replay from the stored code, damaged codes, the home, slider, background and dead sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/render/Sprite.h"
#include "game/core/StoredKeys.h"
#include "game/flow/UIHandler.h"
#include "game/level/HMLevelBehaviour.h"
#include "game/level/LandBehaviour2.h"
#include "game/level/LevelHandler2.h"
#include "platform/LogCapture.h"
#include "platform/store/MemoryStore.h"

namespace vt::game {
namespace {

// Valid land indices run from 0 to 81, which makes 82 the first one out of range in the damaged
// codes below.
constexpr int kLands = 82;
constexpr int kHandMade = 2;
// The start land is 8 wide, so a row that follows it directly begins at -2 + 8 = 6. The height,
// -0.25, is what composed pieces take over.
constexpr Vec3 kStartLand{-2, -0.25f, 0};
constexpr float kHomeInLevel = 20;

// Widths run from 10 to 16 by index, so a piece in the wrong place usually shifts the ones after
// it and shows in the positions.
float WidthOf(int index) { return static_cast<float>(10 + index % 7); }

bool IsEasy(int index) {
  return std::find(std::begin(LevelHandler2::kEasyLands), std::end(LevelHandler2::kEasyLands),
                   index) != std::end(LevelHandler2::kEasyLands);
}

// Drives the generator through the stored level number, code and death point, as the game does.
// Boot makes the scene once; Rebuild then replaces the level in the same scene, so leftovers of
// the previous level would be noticed.
class LevelHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.services().store = &store;
    store.SetString(keys::kLevelCode, "0;0");
    store.SetString(keys::kDeadPos, "0");
  }

  // Builds the scene for the stored level; its first frame builds the level.
  void Boot(int level) {
    // The number must be stored before the frame runs, because that first frame reads it to build
    // the level.
    store.SetInt(keys::kLevelNo, level);
    engine.RegisterScene("Level", [this](Scene& s) { Build(s); });
    engine.LoadSceneNow("Level");
    engine.Frame(1.0 / 60);
  }

  // The level reset as the flow controller runs it, for another stored level.
  void Rebuild(int level) {
    store.SetInt(keys::kLevelNo, level);
    // The pieces are only marked here. The frame that follows removes them, so the reset starts
    // with an empty row.
    Generator().DestroyPlatfroms();
    engine.Frame(1.0 / 60);
    Generator().ResetLevelHandler();
  }

  void Build(Scene& s) {
    GameObject& ui = s.CreateObject("UIHandler");
    auto& handler = ui.AddComponent<UIHandler>();
    handler.slider = &s.CreateObject("Slider").AddComponent<Slider>();
    GameObject& tap = s.CreateObject("TapToStart");
    // It starts inactive, and the checks take an object that Find can't see as hidden. Finding it
    // later shows that the build switched it on.
    tap.SetActive(false);
    handler.startbtn = &tap;
    GameObject& start = s.CreateObject("StartLand");
    start.SetPosition(kStartLand);
    start.AddComponent<LandBehaviour2>().landwidth = 8;
    GameObject& extra = s.CreateObject("ExtraStartLand");
    GameObject& home = s.CreateObject("Home");
    // The height of 7 must survive the build; the width of 1 is a placeholder that the level's
    // length replaces.
    s.CreateObject("SpaceShipBG").AddComponent<Sprite>().size = {1, 7};
    GameObject& sign = s.CreateTemplate("DeadSign");
    sign.SetTag("DeadSign");
    sign.SetRotation(15);

    auto& gen = s.CreateObject("LevelHandler").AddComponent<LevelHandler2>();
    for (int i = 0; i < kLands; ++i) {
      // The number in the name lets Indices() tell which template a placed piece came from.
      GameObject& t = s.CreateTemplate("L" + std::to_string(i));
      t.AddComponent<LandBehaviour2>().landwidth = WidthOf(i);
      gen.lands.push_back(&t);
    }
    for (int n = 1; n <= kHandMade; ++n) {
      GameObject& t = s.CreateTemplate("HM" + std::to_string(n));
      // An x other than 6 and a y other than the start land's make it visible which coordinates
      // the build replaces and which it keeps.
      t.SetPosition({-3, 0.25f, 0});
      GameObject& point = s.CreateObject("HomePoint", &t);
      point.SetLocalPosition({kHomeInLevel, 0, 0});
      t.AddComponent<HMLevelBehaviour>().homePos = &point;
      gen.handmadeLevels.push_back(&t);
    }
    // The references are set while the scene is being built, before the first frame, since the
    // generator works with them there.
    gen.startland = &start;
    gen.etcStartLand = &extra;
    gen.home = &home;
    gen.deadsign = &sign;
    gen.uihandler = &handler;
  }

  LevelHandler2& Generator() { return *engine.Find("LevelHandler")->GetComponent<LevelHandler2>(); }
  UIHandler& Flow() { return *engine.Find("UIHandler")->GetComponent<UIHandler>(); }

  // Destroyed pieces stay children until the frame ends, so they are filtered out here.
  std::vector<GameObject*> Placed() {
    std::vector<GameObject*> out;
    for (GameObject* c : engine.Find("LevelHandler")->children())
      if (!c->isPendingDestroy()) out.push_back(c);
    return out;
  }
  // Drops the first letter and reads the rest, so "L73" gives 73. It is for composed levels only:
  // "HM1" would leave "M1", which std::stoi throws on.
  std::vector<int> Indices() {
    std::vector<int> out;
    for (GameObject* c : Placed()) out.push_back(std::stoi(c->name().substr(1)));
    return out;
  }
  // Writes the stored form of a level: the level, a semicolon and the indices with commas between
  // them. Level 25 with 8 and 73 gives "25;8,73".
  static std::string Code(int level, const std::vector<int>& indices) {
    std::string code = std::to_string(level) + ";";
    for (size_t i = 0; i < indices.size(); ++i) code += (i ? "," : "") + std::to_string(indices[i]);
    return code;
  }
  // Searches the scene by tag, as a sign isn't a child of the generator.
  std::vector<GameObject*> DeadSigns() {
    std::vector<GameObject*> out;
    for (GameObject* o : engine.FindGameObjectsWithTag("DeadSign"))
      if (!o->isPendingDestroy()) out.push_back(o);
    return out;
  }

  // The end of the row: the home, the slider and the background follow it.
  void ExpectLevelEndsAt(float endX, float endY) {
    Vec3 homeAt = engine.Find("Home")->position();
    EXPECT_FLOAT_EQ(homeAt.x, endX);
    EXPECT_FLOAT_EQ(homeAt.y, endY);
    // The run's length is measured from the start land's left end. A home at 26 gives 28, so the
    // background is 33 wide and centred at 11.5, which keeps its left edge at -5 for any length.
    float m = endX - kStartLand.x;
    EXPECT_FLOAT_EQ(Flow().slider->maxValue, m);
    GameObject* bg = engine.Find("SpaceShipBG");
    EXPECT_EQ(bg->GetComponent<Sprite>()->size, (Vec2{m + 5, 7}));
    EXPECT_FLOAT_EQ(bg->position().x, (m + 5) * 0.5f - 5);
    EXPECT_FLOAT_EQ(bg->position().y, 0);
    EXPECT_TRUE(engine.Find("TapToStart") != nullptr) << "tap to start is shown";
  }

  // Declared before the engine, so it is destroyed after it and the engine's pointer to it stays
  // valid throughout.
  MemoryStore store;
  Engine engine;
};

TEST_F(LevelHandlerTest, HandMadeLevelsPlayInOrderAndLeaveTheCodeAlone) {
  Boot(1);
  // Level 1 is already there from Boot. Zero and negative numbers play as level 1.
  for (int level : {1, 2, 0, -4}) {
    if (level != 1) Rebuild(level);
    int played = std::max(level, 1);
    auto placed = Placed();
    ASSERT_EQ(placed.size(), 1u) << level;
    EXPECT_EQ(placed[0]->name(), "HM" + std::to_string(played));
    EXPECT_EQ(placed[0]->position(), (Vec3{6, 0.25f, 0})) << "own y and z, x 6";
    ExpectLevelEndsAt(6 + kHomeInLevel, 0.25f);
    EXPECT_EQ(store.GetString(keys::kLevelCode), "0;0");
  }
  Rebuild(kHandMade + 1);  // the first composed level (a multiple of 3)
  EXPECT_EQ(Indices().size(), 10u);
  EXPECT_FLOAT_EQ(Placed()[0]->position().x, 11);
  EXPECT_EQ(store.GetString(keys::kLevelCode), Code(kHandMade + 1, Indices()));
}

TEST_F(LevelHandlerTest, ListsHoldTheEasyIndicesAndEveryOtherIndexFromSix) {
  Boot(1);
  const auto& easy = Generator().complexityLevel1;
  EXPECT_EQ(easy, std::vector<int>(std::begin(LevelHandler2::kEasyLands),
                                   std::end(LevelHandler2::kEasyLands)));
  std::vector<int> hard;
  for (int i = 6; i < kLands; ++i)
    if (!IsEasy(i)) hard.push_back(i);
  EXPECT_EQ(Generator().complexityLevel2, hard);
  // Of the 76 indices from 6 to 81, 50 are hard, which leaves 26 easy ones in that range.
  EXPECT_EQ(hard.size(), 50u);
}

TEST_F(LevelHandlerTest, ComposedLevelsFollowTheCountDifficultyAndStartRules) {
  // Hard pieces take the odd positions from 1 up, as many as the count allows: a count of 2 gives
  // 1 and 3. Fifteen pieces have only seven odd positions, so counts of 10 and 16 give the same
  // set. From level 52 the positions no longer matter.
  struct Case {
    int level;
    size_t pieces;
    float startX;
    int storedCount;  // the difficulty count before the build
    int countAfter;
    std::set<int> hardPositions;
    const char* log;  // "" = no count line
  } cases[] = {
      {15, 10, 11, 0, 0, {}, ""},
      {20, 10, 6, 0, 0, {}, ""},
      {21, 12, 11, 0, 1, {1}, "new Diff Count 1"},
      {22, 12, 6, 1, 1, {1}, ""},
      {23, 12, 6, 1, 2, {1, 3}, "new Diff Count 2"},
      {40, 15, 6, 10, 10, {1, 3, 5, 7, 9, 11, 13}, ""},
      {51, 15, 11, 15, 16, {1, 3, 5, 7, 9, 11, 13}, "new Diff Count 16"},
      {52, 15, 6, 16, 16, {}, ""},
      {60, 15, 11, 16, 16, {}, ""},
  };
  Boot(1);
  for (const auto& c : cases) {
    for (uint64_t round = 0; round < 6; ++round) {
      // Six fixed seeds try different picks, yet a failure comes back the same on the next run.
      engine.random().Seed(round * 97 + static_cast<uint64_t>(c.level));
      // The code names the level before, so the generator has to compose a new one instead of
      // replaying.
      store.SetString(keys::kLevelCode, std::to_string(c.level - 1) + ";8");
      store.SetInt(keys::kDiffLandCount, c.storedCount);
      test::LogCapture log;
      Rebuild(c.level);
      std::string where = "level " + std::to_string(c.level) + " round " + std::to_string(round);
      auto indices = Indices();
      ASSERT_EQ(indices.size(), c.pieces) << where;
      // Carries the expected left end along the row; adding each width in turn proves that the
      // pieces touch without gap or overlap.
      float x = c.startX;
      for (size_t p = 0; p < indices.size(); ++p) {
        int index = indices[p];
        Vec3 at = Placed()[p]->position();
        EXPECT_FLOAT_EQ(at.x, x) << where << " piece " << p;
        EXPECT_FLOAT_EQ(at.y, kStartLand.y) << where;
        x += WidthOf(index);
        bool expected;
        if (c.level >= 52)
          expected = index >= 6 && index < kLands;
        else if (c.hardPositions.count(static_cast<int>(p)))
          expected = index >= 6 && !IsEasy(index);
        else if (c.level == 15 && p == 1)
          expected = index == 73;
        else
          expected = IsEasy(index);
        EXPECT_TRUE(expected) << where << " piece " << p << ": " << index;
      }
      ExpectLevelEndsAt(x, kStartLand.y);
      EXPECT_EQ(store.GetString(keys::kLevelCode), Code(c.level, indices)) << where;
      EXPECT_EQ(store.GetInt(keys::kDiffLandCount), c.countAfter) << where;
      EXPECT_EQ(log.Count("new Diff Count"), *c.log ? 1 : 0) << where;
      if (*c.log) {
        EXPECT_EQ(log.Count(c.log), 1) << where;
      }
      // The extra start land shows at multiples of 3, the same levels whose row starts at 11
      // instead of 6.
      EXPECT_EQ(engine.Find("ExtraStartLand") != nullptr, c.level % 3 == 0) << where;
    }
  }
}

// validate-lands plays a composed level alone and stores the count of hard pieces the
// generator asks for: the count playing every level before it in order leaves.
TEST_F(LevelHandlerTest, HardLandCountForIsWhatPlayingTheLevelsInOrderLeaves) {
  Boot(1);
  // The count is left in the store from one level to the next, so the levels must run in rising
  // order and none may be skipped.
  for (int level = 2; level < LevelHandler2::kAnyLandLevel; ++level) {
    store.SetString(keys::kLevelCode, std::to_string(level - 1) + ";8");
    Rebuild(level);
    EXPECT_EQ(store.GetInt(keys::kDiffLandCount), LevelHandler2::HardLandCountFor(level))
        << "level " << level;
  }
}

TEST_F(LevelHandlerTest, ReplayRebuildsExactlyTheStoredLands) {
  // A code for level 24 makes the first build of level 25 a fresh one, which the retries then have
  // to repeat.
  store.SetString(keys::kLevelCode, "24;8");
  Boot(25);
  auto first = Indices();
  ASSERT_EQ(first.size(), 12u);
  std::string code = store.GetString(keys::kLevelCode);
  EXPECT_EQ(code, Code(25, first));
  int count = store.GetInt(keys::kDiffLandCount);
  for (int retry = 0; retry < 3; ++retry) {
    Rebuild(25);
    EXPECT_EQ(Indices(), first);
    EXPECT_EQ(store.GetString(keys::kLevelCode), code);
    EXPECT_EQ(store.GetInt(keys::kDiffLandCount), count);
  }
  // A replay places what the code holds, in its order, abutting.
  const std::vector<int> stored = {8, 73, 0, 21, 59, 2, 66, 10, 79, 33, 1, 2};
  store.SetString(keys::kLevelCode, Code(25, stored));
  Rebuild(25);
  EXPECT_EQ(Indices(), stored);
  // The third piece starts after widths 11 and 13, at 6 + 11 + 13 = 30.
  EXPECT_FLOAT_EQ(Placed()[2]->position().x, 6 + WidthOf(8) + WidthOf(73));
  float end = 6;
  for (int index : stored) end += WidthOf(index);
  ExpectLevelEndsAt(end, kStartLand.y);
  EXPECT_EQ(store.GetString(keys::kLevelCode), Code(25, stored));
}

TEST_F(LevelHandlerTest, CodeWithAnotherPieceCountThanItsLevelIsBuiltAnewAndRecorded) {
  std::string thousands = "25;8";
  for (int i = 1; i < 5000; ++i) thousands += ",8";
  Boot(1);
  // Both codes name the right level and valid lands; only the number of pieces, 3 or 5000 instead
  // of 12, rules them out.
  for (const std::string& code : {std::string("25;8,73,0"), thousands}) {
    store.SetString(keys::kLevelCode, code);
    test::LogCapture log;
    Rebuild(25);
    auto indices = Indices();
    EXPECT_EQ(indices.size(), 12u);
    EXPECT_EQ(store.GetString(keys::kLevelCode), Code(25, indices));
    EXPECT_EQ(log.Count("building the level anew"), 1);
  }
}

TEST_F(LevelHandlerTest, CodeThatDoesNotNameItsLandsIsBuiltAnewAndRecorded) {
  Boot(1);
  // The codes fail in different ways: text for an index, an index past 81 or below 0, no list, a
  // second semicolon, no level number, nothing at all, and a level that isn't the one being built.
  for (const char* bad : {"25;8,x", "25;82", "25;-1", "25;", "25", "25;8;9", "abc;1", "", "30;8"}) {
    store.SetString(keys::kLevelCode, bad);
    test::LogCapture log;
    Rebuild(25);
    auto indices = Indices();
    EXPECT_EQ(indices.size(), 12u) << bad;
    EXPECT_EQ(store.GetString(keys::kLevelCode), Code(25, indices)) << bad;
    EXPECT_GE(log.Count("building the level anew"), 1) << bad;
  }
}

// The sign is a copy of the template, so it keeps the 15 degree rotation; only the position comes
// from the store, with z at 0.
TEST_F(LevelHandlerTest, DeadSignMarksTheStoredPointAndOldSignsGo) {
  store.SetString(keys::kDeadPos, "12.5,3");
  Boot(1);
  auto signs = DeadSigns();
  ASSERT_EQ(signs.size(), 1u);
  EXPECT_EQ(signs[0]->position(), (Vec3{12.5f, 3, 0}));
  EXPECT_FLOAT_EQ(signs[0]->rotation(), 15);
  EXPECT_EQ(signs[0]->parent(), nullptr) << "not one of the level's pieces";

  Rebuild(2);
  engine.Frame(1.0 / 60);
  ASSERT_EQ(DeadSigns().size(), 1u) << "the old sign is replaced, not doubled";

  // Anything but two finite numbers means no sign. A sign from the rebuild before must go as well.
  for (const char* none : {"0", "12.5", "a,b", "nan,2"}) {
    store.SetString(keys::kDeadPos, none);
    Rebuild(2);
    engine.Frame(1.0 / 60);
    EXPECT_TRUE(DeadSigns().empty()) << none;
  }
}

TEST_F(LevelHandlerTest, DestroyPlatfromsRemovesEveryPlacedPieceAtTheEndOfTheFrame) {
  store.SetString(keys::kLevelCode, "20;8");
  Boot(21);
  ASSERT_EQ(Placed().size(), 12u);
  Generator().DestroyPlatfroms();
  // The two counts differ until the frame ends: all 12 children are still attached, but each is
  // already marked, so Placed() finds none.
  EXPECT_EQ(engine.Find("LevelHandler")->childCount(), 12) << "still walkable in this frame";
  EXPECT_TRUE(Placed().empty());
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.Find("LevelHandler")->childCount(), 0);
}

}  // namespace
}  // namespace vt::game
