// The level reset chain with the real run controller, level generator and home screen.
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "game/FlowTestFixture.h"
#include "game/home/UIHandlerHome.h"
#include "game/level/LevelHandler2.h"
#include "game/run/BirdManager2.h"
#include "platform/analytics/AnalyticsEvent.h"

namespace vt::game::test {
namespace {

// Progression events become log lines, so they fall into one timeline with the other steps.
class LoggingAnalytics final : public Analytics {
 public:
  // Initialize and design events are dropped, so the timeline holds no analytics line but those of
  // progression events.
  void Initialize(const std::string&, const std::string&) override {}
  void ProgressionEvent(ProgressionStatus status, const std::string&, const std::string& level,
                        const std::string&) override {
    // Uses the same log sink as the controllers, which makes a plain comparison of line positions
    // enough to check order. A start at level 2 reads "progression start 002".
    Log("progression " + std::string(AnalyticsEvent::StatusName(status)) + " " + level);
  }
  void DesignEvent(const std::string&) override {}
  void DesignEvent(const std::string&, float) override {}
};

class FlowResetLevelTest : public FlowTest {
 protected:
  // Swaps the analytics service before the scene loads, so the first reset already reports to the
  // timeline. The fixture's own recorder then gets nothing, and Progressions() stays empty in
  // these tests.
  void LoadChainScene() {
    engine.services().analytics = &timeline;
    LoadFlowScene(FlowSceneOptions::With([](Scene& s, UIHandler& ui) {
      GameObject& bm = s.CreateObject(names::kBirdManager);
      ui.birdManager = &bm.AddComponent<BirdManager2>();
      GameObject& lh = s.CreateObject(names::kLevelHandler);
      LevelHandler2& level = lh.AddComponent<LevelHandler2>();
      level.uihandler = &ui;
      GameObject& handMade = s.CreateTemplate("HandMade1");
      level.handmadeLevels = {&handMade, ObjectRef()};  // level 2 has none: a log line
      ui.levelHandler = &level;
      GameObject& home = s.CreateObject(names::kUIHandlerHome);
      UIHandlerHome& homeHandler = home.AddComponent<UIHandlerHome>();
      homeHandler.homeEndSkins = {"skin0"};
      homeHandler.homeEndSkin = &s.CreateObject("homeEndSkin").AddComponent<Sprite>();
      ui.uiHandlerHome = &homeHandler;
    }));
    // Hooks for the first frame have not run after loading. This frame runs them, so each test
    // starts with level 1 placed and the home filled.
    Frames(1);
  }
  // Position of the first log line that starts with the prefix, or of the last one on request. A
  // missing line leaves found at logs.size(), which fails the check with the prefix as its
  // message. The test itself goes on.
  size_t Index(const std::string& prefix, bool last = false) const {
    size_t found = logs.size();
    for (size_t i = 0; i < logs.size(); ++i)
      if (logs[i].rfind(prefix, 0) == 0) {
        found = i;
        if (!last) break;
      }
    EXPECT_LT(found, logs.size()) << prefix;
    return found;
  }

  LoggingAnalytics timeline;
};

// Destroyed objects stay in the tree until a frame ends. Right after the call the handler
// therefore has two children, the doomed level at index 0 and the new one at index 1, and one
// frame later a single child.
TEST_F(FlowResetLevelTest, LandsAndEggsGoBeforeTheNewLevelIsBuilt) {
  LoadChainScene();
  GameObject& lh = Obj(names::kLevelHandler);
  ASSERT_EQ(lh.childCount(), 1);  // the first frame placed hand-made level 1
  GameObject* oldLevel = lh.child(0);
  GameObject& eggs = Obj("eggsParent");
  for (const char* name : {"egg0", "egg1", "egg2"}) engine.activeScene()->CreateObject(name, &eggs);

  ui().ReloadLevelOnWinOrLose();
  EXPECT_TRUE(oldLevel->isPendingDestroy());
  ASSERT_EQ(lh.childCount(), 2);
  EXPECT_FALSE(lh.child(1)->isPendingDestroy());  // built after the old one was removed
  for (GameObject* egg : eggs.children()) EXPECT_TRUE(egg->isPendingDestroy()) << egg->name();
  EXPECT_TRUE(Shown("startbtn"));
  Frames(1);
  EXPECT_EQ(lh.childCount(), 1);
  EXPECT_EQ(eggs.childCount(), 0);
}

TEST_F(FlowResetLevelTest, ControllersAreResetInChainOrder) {
  LoadChainScene();
  store.SetInt(keys::kLevelNo, 2);
  store.SetInt(keys::kSelectedChar, 9);  // no picture for it: the home writes a log line
  // Loading has already run a reset and logged its steps. Without this, Index could find those
  // older lines and compare the wrong run of the chain.
  logs.clear();
  ui().ReloadLevelOnWinOrLose();
  size_t bird = Index("bm init");
  size_t level = Index("hand-made level 2 has no template");
  size_t flow = Index("progression start 002");
  size_t home = Index("stored skin id 9", /*last=*/true);
  EXPECT_LT(bird, level);
  EXPECT_LT(level, flow);
  EXPECT_LT(flow, home);
}

TEST_F(FlowResetLevelTest, RetryRestartsTheLevelWithTheScoreAtZero) {
  LoadChainScene();
  ui().StartGameNow();
  ui().SetScore();
  store.SetInt(keys::kIsRevive, 1);
  ui().ShowReloadMenu();
  Seconds(2);
  // Set after the two seconds, so that counts made while waiting for the loss screen cannot change
  // the 5 expected below.
  ui().adsLoadTime = 5;
  ui().RetryBtnClick();
  EXPECT_TRUE(Logged("level Fail Time5"));
  EXPECT_EQ(store.GetString(keys::kAdsLoadTime), "5");
  EXPECT_EQ(store.GetInt(keys::kTmpScore), 0);
  EXPECT_EQ(store.GetInt(keys::kIsRevive), 0);
  EXPECT_EQ(store.GetString(keys::kSafePoint), "0");
  EXPECT_FALSE(Shown("reloadmenu"));
  // The home line shows 1 while the counter shows 0, so the old counter text has to be copied to
  // the home before the counter is cleared.
  EXPECT_EQ(TextOf("mainscoretxt"), "Score\n1");  // the attempt just ended
  EXPECT_EQ(TextOf("scoretxt"), "0") << "the counter shows what the retry keeps before the run";
  ui().StartGameNow();
  EXPECT_EQ(TextOf("scoretxt"), "0");
}

TEST_F(FlowResetLevelTest, ReloadKeepsTheScoreAndWritesNoKey) {
  LoadChainScene();
  ui().StartGameNow();
  ui().SetScore();
  ui().ShowReloadMenu();
  Seconds(2);
  Frames(1);
  // Stored before the snapshot, so a reset that writes 0 again leaves the list equal. The
  // comparison sees changed values, not repeated writes.
  store.SetInt(keys::kIsRevive, 0);
  auto before = store.List();
  ui().ReloadLevelOnWinOrLose();
  // The run controller's own reset writes its revive keys, with the values they hold here.
  EXPECT_EQ(store.List(), before);
  EXPECT_FALSE(Shown("reloadmenu"));
  EXPECT_FALSE(Shown("winmenu"));
  ui().StartGameNow();
  // Level 1 added 1 to a score of 0, and the new run picks up that stored 1.
  EXPECT_EQ(TextOf("scoretxt"), "1");
}

}  // namespace
}  // namespace vt::game::test
