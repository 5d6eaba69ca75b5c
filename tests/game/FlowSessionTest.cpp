// The process-lifetime session and the boot loader.
#include <gtest/gtest.h>

#include "game/FlowTestFixture.h"
#include "game/flow/GameStart.h"

namespace vt::game::test {
namespace {

using FlowSessionTest = FlowTest;

int SessionCount(const Engine& engine) {
  int n = 0;
  engine.VisitAll([&](GameObject& o) { n += o.GetComponent<SessionHandler>() != nullptr; });
  return n;
}

TEST_F(FlowSessionTest, FirstSessionClearsARevivePendingAndTheAdCount) {
  store.SetInt(keys::kIsRevive, 1);
  store.SetString(keys::kAdsLoadTime, "17");
  LoadFlowScene();
  EXPECT_EQ(store.GetInt(keys::kIsRevive), 0);
  EXPECT_EQ(store.Get(keys::kAdsLoadTime), StoreValue::OfString("0"));
  Frames(1);
  SessionHandler* session = SessionHandler::Instance();
  ASSERT_NE(session, nullptr);
  EXPECT_EQ(session->gameObject().scene(), &engine.survivors());
}

TEST_F(FlowSessionTest, DuplicateFromAReloadRemovesItselfTouchingNothing) {
  LoadFlowScene();
  Frames(1);
  SessionHandler* first = SessionHandler::Instance();
  first->loadads = 1;
  store.SetInt(keys::kIsRevive, 1);  // a paid revive reloads the scene
  store.SetString(keys::kAdsLoadTime, "9");
  auto before = store.List();
  ui().ReloadGame();
  Frames(1);  // the reload happens at the end of this frame
  EXPECT_EQ(store.GetInt(keys::kIsRevive), 1);
  EXPECT_EQ(store.GetString(keys::kAdsLoadTime), "9");
  Frames(1);
  EXPECT_EQ(SessionCount(engine), 1);
  EXPECT_EQ(SessionHandler::Instance(), first);
  EXPECT_EQ(first->sessionVal, 1);
  EXPECT_EQ(first->loadads, 0);  // the new flow controller took the close over
}

TEST_F(FlowSessionTest, ObjectsAfterTheSessionInTheSceneAreAllCreated) {
  LoadFlowScene();  // the session is the scene's first root
  Frames(1);
  EXPECT_EQ(ads.ListenerCount(), 2u);  // both ad handlers started
}

TEST_F(FlowSessionTest, InstanceIsFoundAgainAfterTheRememberedOneIsGone) {
  LoadFlowScene(FlowSceneOptions::WithoutSession());
  EXPECT_EQ(SessionHandler::Instance(), nullptr);
  Frames(1);  // no session: the first interstitial is not loaded, the rest goes on
  EXPECT_EQ(ads.CallCount("LoadInterstitial"), 0);
  EXPECT_TRUE(ui().isTimerStart);
  GameObject& obj = engine.activeScene()->CreateObject("LateSession");
  SessionHandler& late = obj.AddComponent<SessionHandler>();
  EXPECT_EQ(SessionHandler::Instance(), &late);
}

class FlowBootTest : public FlowTest {
 protected:
  void SetUp() override {
    engine.RegisterScene(names::kBootScene,
                         [](Scene& s) { s.CreateObject("GameStart").AddComponent<GameStart>(); });
    engine.RegisterScene(names::kGameScene, [](Scene& s) { s.CreateObject("Marker"); });
    engine.LoadSceneNow(names::kBootScene);
  }
  std::string Active() const { return engine.activeScene()->name(); }
};

// Frames of 1/16 s: the first frame (t = 0.0625) starts the loader; 0.5 s later (frame 9) the
// held load begins and is ready at that frame's end; the next poll, 0.1 s later (frame 11),
// allows it and the game scene takes over at the end of that frame.
TEST_F(FlowBootTest, GameSceneTakesOverAtTheFirstPollThatSeesItReady) {
  Frames(10);
  EXPECT_EQ(Active(), names::kBootScene);
  Frames(1);
  EXPECT_EQ(Active(), names::kGameScene);
  EXPECT_NE(engine.Find("Marker"), nullptr);
  Frames(5);
  EXPECT_EQ(Active(), names::kGameScene);
}

}  // namespace
}  // namespace vt::game::test
