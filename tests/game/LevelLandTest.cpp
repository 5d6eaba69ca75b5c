// Land pieces report their safe point and one score step once per build, in the frame the
// bird is first seen strictly inside the first 2 units of the piece during a run; the start
// land never reports.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/StoredKeys.h"
#include "game/flow/UIHandler.h"
#include "game/level/LandBehaviour2.h"
#include "platform/store/MemoryStore.h"

namespace vt::game {
namespace {

constexpr float kPieceX = 10;
constexpr int kLevel = 4;  // points per piece

class LevelLandTest : public ::testing::Test {
 protected:
  void SetUp() override { Load(); }

  // Loads the scene afresh and starts a run.
  void Load() {
    engine.services().store = &store;
    store.SetInt(keys::kLevelNo, kLevel);
    engine.RegisterScene("Land", [](Scene& s) {
      GameObject& ui = s.CreateObject("UIHandler");
      auto& handler = ui.AddComponent<UIHandler>();
      handler.scoretxt = &s.CreateObject("Score").AddComponent<Text>();
      handler.scoretxt->text = "0";
      s.CreateObject("Bird").SetTag("Bird");
      for (const char* name : {"StartLand", "Land", "Piece"}) {
        bool isTemplate = std::string(name) == "Piece";
        GameObject& land = isTemplate ? s.CreateTemplate(name) : s.CreateObject(name);
        land.SetPosition({std::string(name) == "Land" ? kPieceX : 0, 0, 0});
        auto& behaviour = land.AddComponent<LandBehaviour2>();
        GameObject& safe = s.CreateObject("SafePoint", &land);
        safe.SetLocalPosition({1, 0.5f, 0});
        behaviour.safePoint = &safe;
      }
    });
    engine.LoadSceneNow("Land");
    engine.Frame(1.0 / 60);
    Flow().isplay = true;
  }

  UIHandler& Flow() { return *engine.Find("UIHandler")->GetComponent<UIHandler>(); }
  LandBehaviour2& Piece(const char* name) {
    return *engine.Find(name)->GetComponent<LandBehaviour2>();
  }
  // Puts the bird at x and runs a frame.
  void BirdAt(float x) {
    engine.FindWithTag("Bird")->SetPosition({x, 0.5f, 0});
    engine.Frame(1.0 / 60);
  }
  int Score() { return std::stoi(Flow().scoretxt->text); }

  MemoryStore store;
  Engine engine;
};

TEST_F(LevelLandTest, ReportsOnlyStrictlyInsideTheFirstTwoUnits) {
  struct Case {
    float x;
    bool reports;
  } cases[] = {{kPieceX - 0.5f, false}, {kPieceX, false},        {kPieceX + 2, false},
               {kPieceX + 2.5f, false}, {kPieceX + 0.01f, true}, {kPieceX + 1.99f, true}};
  for (const auto& c : cases) {
    Load();
    BirdAt(c.x);  // the first playing frame finds the bird
    BirdAt(c.x);
    EXPECT_EQ(Score(), c.reports ? kLevel : 0) << c.x;
    EXPECT_EQ(Piece("Land").once, !c.reports) << c.x;
    if (c.reports) {
      EXPECT_FLOAT_EQ(store.GetFloat(keys::kRevivePoint1), kPieceX + 1) << c.x;
      EXPECT_FLOAT_EQ(store.GetFloat(keys::kRevivePoint2), 0.5f) << c.x;
    }
  }
}

TEST_F(LevelLandTest, ReportsOncePerBuildAndNeverWhileNoRunIsInProgress) {
  Flow().isplay = false;
  BirdAt(kPieceX + 1);
  BirdAt(kPieceX + 1);
  EXPECT_EQ(Score(), 0);
  EXPECT_TRUE(Piece("Land").once);

  Flow().isplay = true;
  BirdAt(kPieceX + 1);  // finds the bird
  BirdAt(kPieceX + 1);
  EXPECT_EQ(Score(), kLevel);
  BirdAt(kPieceX + 3);
  BirdAt(kPieceX + 1);
  EXPECT_EQ(Score(), kLevel) << "a piece reports once";

  // A new copy of the piece (the next build) reports again.
  GameObject* copy =
      engine.Instantiate(*engine.activeScene()->FindTemplate("Piece"), Vec3{30, 0, 0}, 0);
  BirdAt(31);
  BirdAt(31);
  EXPECT_EQ(Score(), 2 * kLevel);
  EXPECT_FLOAT_EQ(store.GetFloat(keys::kRevivePoint1), 31);
  EXPECT_FALSE(copy->GetComponent<LandBehaviour2>()->once);
}

TEST_F(LevelLandTest, StartLandNeverReports) {
  EXPECT_FALSE(Piece("StartLand").once);
  BirdAt(0.5f);
  BirdAt(1);
  EXPECT_EQ(Score(), 0);
  EXPECT_FLOAT_EQ(store.GetFloat(keys::kRevivePoint1), 0);
}

}  // namespace
}  // namespace vt::game
