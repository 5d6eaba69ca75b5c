// Clocks, the time scale and timed calls.
#include "EngineFixture.h"

namespace vt::test {
namespace {

// Checks the engine's clocks and the calls queued by name with Invoke. Recorder supplies the event
// log and a count of pings, and Frames advances the engine by sixtieths of a second. Each test
// queues or changes something between frames, then compares the clocks or the counts. Queued calls
// run on scaled time, so a scale of zero holds them back.
class TimeTest : public EngineTest {};

TEST_F(TimeTest, LongFrameCountsAtMostATenthOfASecond) {
  Load([](Scene&) {});
  engine.Frame(2.5);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.1f);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.1f);
  EXPECT_NEAR(engine.time().time, 0.1, 1e-9);
}

TEST_F(TimeTest, ScaleZeroFreezesScaledClocksButNotFrameHooks) {
  Recorder* r;
  Load([&](Scene& s) { r = &s.CreateObject("R").AddComponent<Recorder>(); });
  Frames(6);
  double t = engine.time().time, st = engine.time().sceneTime;
  engine.SetTimeScale(0);
  // Shorter than one frame, so it falls due on the first frame after time runs again, and the time
  // scale alone can hold it back.
  r->Invoke("Ping", 0.01f);
  Events().clear();
  Frames(10);
  EXPECT_EQ(Count("R.Update"), 10);
  EXPECT_EQ(engine.time().deltaTime, 0);
  // Compared exactly: a frozen clock must not drift by even a rounding error.
  EXPECT_EQ(engine.time().time, t);
  EXPECT_EQ(engine.time().sceneTime, st);
  EXPECT_GT(engine.time().unscaledDeltaTime, 0);
  EXPECT_EQ(r->pings, 0) << "timed calls wait while time is frozen";
  engine.SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(r->pings, 1);
}

TEST_F(TimeTest, TimedCallsAreNeverMergedAndFireInDueOrder) {
  Recorder* r;
  Load([&](Scene& s) { r = &s.CreateObject("R").AddComponent<Recorder>(); });
  for (int i = 0; i < 3; ++i) r->Invoke("Ping", 0.1f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  Frames(5);  // 0.083 s
  EXPECT_EQ(r->pings, 0);
  Frames(1);  // 0.1 s
  EXPECT_EQ(r->pings, 3);
  EXPECT_FALSE(r->IsInvoking("Ping"));
}

TEST_F(TimeTest, TimedCallsFireWhileHiddenAndAreDroppedWithTheirObject) {
  Recorder *hidden, *doomed;
  Load([&](Scene& s) {
    hidden = &s.CreateObject("Hidden").AddComponent<Recorder>();
    doomed = &s.CreateObject("Doomed").AddComponent<Recorder>();
  });
  hidden->Invoke("Ping", 0.05f);
  doomed->Invoke("Ping", 0.05f);
  // Unlike a routine, a queued call survives the hiding of its object.
  hidden->gameObject().SetActive(false);
  engine.Destroy(&doomed->gameObject());
  Events().clear();
  Frames(10);
  EXPECT_EQ(hidden->pings, 1);
  // Counted through the event log, since doomed no longer points to a live object.
  EXPECT_EQ(Count("Doomed.Ping"), 0);
}

TEST_F(TimeTest, CancelInvokeRemovesPendingCalls) {
  Recorder* r;
  Load([&](Scene& s) { r = &s.CreateObject("R").AddComponent<Recorder>(); });
  r->Invoke("Ping", 0.05f);
  r->Invoke("Ping", 0.05f);
  // One cancel removes both calls queued under the name.
  r->CancelInvoke("Ping");
  Frames(10);
  EXPECT_EQ(r->pings, 0);
}

TEST_F(TimeTest, TimedCallOfAnUnknownMethodIsLoggedNotFatal) {
  Recorder* r;
  Load([&](Scene& s) { r = &s.CreateObject("R").AddComponent<Recorder>(); });
  std::vector<std::string> lines;
  SetLogSink([&](std::string_view l) { lines.emplace_back(l); });
  r->Invoke("Nope", 0);
  Frames(1);
  SetLogSink({});
  ASSERT_EQ(lines.size(), 1u);
  // Looks for the method's name alone, so the wording of the message is free to change.
  EXPECT_NE(lines[0].find("Nope"), std::string::npos);
}

TEST_F(TimeTest, SceneTimeRestartsWithEachLoadGameTimeDoesNot) {
  engine.RegisterScene("Next", [](Scene&) {});
  Load([](Scene&) {});
  Frames(30);
  engine.LoadScene("Next");
  Frames(1);
  // The load happens at the end of the 31st frame, so the new scene has not yet had any time,
  // while the game clock shows 31 frames.
  EXPECT_EQ(engine.time().sceneTime, 0);
  EXPECT_NEAR(engine.time().time, 31.0 / 60, 1e-9);
}

}  // namespace
}  // namespace vt::test
