// The pause screen: focus loss stops the game where it stands until the next press, with nothing
// lost; the back key pauses a run, leads on from the win or loss screen and quits from
// tap-to-start.
#include "GameTestFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/PauseMenu.h"
#include "game/home/NewCharMenu.h"

namespace vt::game::test {
namespace {

class PauseMenuTest : public GameTest {
 protected:
  PauseMenu& pause() const { return *engine->Find("PauseMenu")->GetComponent<PauseMenu>(); }
  bool OverlayShown() const {
    GameObject* o = pause().overlay.get();
    return o && o->activeInHierarchy();
  }
};

TEST_F(PauseMenuTest, FocusLossHoldsTheRunUntilTheNextPressAndLosesNothing) {
  Start();
  StartRun();
  Press();
  Seconds(0.5);  // climbing on a few eggs
  Release();
  Frames(1);
  focusNow = -1;
  Frames(1);
  ASSERT_TRUE(pause().paused());
  EXPECT_TRUE(OverlayShown());
  EXPECT_EQ(engine->time().timeScale, 0);
  const double gameTime = engine->time().time;
  const float x = bm().gameObject().position().x;
  const int eggs = Eggs();
  const int score = store.GetInt(keys::kTmpScore);
  focusNow = +1;  // coming back is not yet going on
  Seconds(2);
  EXPECT_TRUE(pause().paused());
  EXPECT_EQ(engine->time().time, gameTime);
  EXPECT_EQ(bm().gameObject().position().x, x);
  EXPECT_EQ(Eggs(), eggs);
  EXPECT_EQ(State(), "running");

  Tap();
  EXPECT_FALSE(pause().paused());
  EXPECT_FALSE(OverlayShown());
  EXPECT_EQ(engine->time().timeScale, 1);
  Frames(10);
  EXPECT_GT(engine->time().time, gameTime);
  EXPECT_GT(bm().gameObject().position().x, x);
  EXPECT_GE(store.GetInt(keys::kTmpScore), score);
  EXPECT_EQ(State(), "running");
}

// The press that resumes only resumes: held on, it lays no egg, and the next press plays. A
// pause block's pause under the focus pause waits for a press of its own.
TEST_F(PauseMenuTest, TheResumingPressLaysNoEgg) {
  for (bool underPauseBlock : {false, true}) {
    SCOPED_TRACE(underPauseBlock ? "over a pause block's pause" : "in a run");
    Start();
    StartRun();
    Seconds(0.3);
    if (underPauseBlock) engine->SetTimeScale(0);
    focusNow = -1;
    Frames(1);
    ASSERT_TRUE(pause().paused());
    const int eggs = Eggs();

    Press();
    Seconds(0.6);  // the resuming press, held
    EXPECT_FALSE(pause().paused());
    EXPECT_EQ(engine->time().timeScale, underPauseBlock ? 0 : 1);
    EXPECT_EQ(Eggs(), eggs) << "the resuming press laid eggs";
    Release();
    Frames(1);

    Press();  // the next press plays (and ends a pause block's pause)
    Seconds(0.6);
    Release();
    Frames(1);
    EXPECT_EQ(engine->time().timeScale, 1);
    EXPECT_GT(Eggs(), eggs);
  }
}

TEST_F(PauseMenuTest, TheResumingPressClicksNothingUnderneath) {
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  focusNow = -1;
  Frames(1);
  Tap();  // on the tap-to-start screen
  Frames(60);
  EXPECT_FALSE(pause().paused());
  EXPECT_EQ(State(), "ready") << "the press only resumed";
  EXPECT_TRUE(ui().once2) << "the vent was not opened";
}

// Over a screen that takes every press (the skin menu), the press that resumes still resumes
// and clicks nothing of that screen.
TEST_F(PauseMenuTest, APauseOverAModalScreenResumesOnTheNextPressAndClicksNothing) {
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  ASSERT_TRUE(Click("SkinMenuBtn"));
  ASSERT_TRUE(Shown("CharMenu"));
  focusNow = -1;
  Frames(1);
  ASSERT_TRUE(pause().paused());
  Tap(O("PageRight").GetComponent<RectTransform>()->Absolute().Center());
  Frames(60);
  EXPECT_FALSE(pause().paused());
  EXPECT_EQ(engine->time().timeScale, 1);
  EXPECT_EQ(O("SkinPages").GetComponent<NewCharMenu>()->panelPositionIndex, 1)
      << "the arrow under the press did not turn the page";
  ASSERT_TRUE(Click("PageRight"));
  EXPECT_EQ(O("SkinPages").GetComponent<NewCharMenu>()->panelPositionIndex, 2);
}

TEST_F(PauseMenuTest, TheBackKeyPausesARunLeadsOnFromTheEndScreenAndQuitsFromTheStart) {
  Start();
  StartRun();
  keyNow = "escape";
  Frames(1);
  EXPECT_TRUE(pause().paused());
  EXPECT_EQ(engine->time().timeScale, 0);
  Tap();
  ASSERT_FALSE(pause().paused());

  // The resuming press laid a few eggs: the run may end on either screen.
  ASSERT_TRUE(PlayUntil([&] { return ui().reloadmenu->activeSelf() || ui().winmenu->activeSelf(); },
                        60 * 60))
      << State();
  const int score = store.GetInt(keys::kTmpScore);
  keyNow = "escape";
  Frames(2);
  EXPECT_FALSE(ui().reloadmenu->activeSelf());
  EXPECT_FALSE(ui().winmenu->activeSelf());
  EXPECT_EQ(State(), "ready");
  EXPECT_EQ(store.GetInt(keys::kTmpScore), score) << "the back key keeps the score";
  EXPECT_FALSE(engine->input().quitRequested);

  keyNow = "escape";
  Frames(1);
  EXPECT_TRUE(engine->input().quitRequested);
}

}  // namespace
}  // namespace vt::game::test
