// Stepped routines.
#include "EngineFixture.h"

namespace vt::test {
namespace {

// Checks when coroutine routines start, resume and end as the engine steps frames. Stepper notes
// the frame number before each wait and -1 once its loop is done, so a test compares the whole
// history with a list. The tests start a routine from outside a frame, advance with Frames and
// look at that list. Hiding, destroying, stopping and freezing time are each tried while a routine
// is waiting.
class Stepper : public BehaviourOf<Stepper> {
 public:
  std::vector<int64_t> stepFrames;
  float wait = 0.05f;
  bool endOfFrame = false;
  Routine Steps(int n) {
    for (int i = 0; i < n; ++i) {
      stepFrames.push_back(Engine::Get().time().frameCount);
      if (endOfFrame)
        co_await WaitEndOfFrame{};
      else
        co_await WaitSeconds{wait};
    }
    stepFrames.push_back(-1);  // reached the end
  }
};

class RoutineTest : public EngineTest {
 protected:
  // Runs one frame after the load, so a routine started next notes frame 1 as its first step.
  Stepper* MakeStepper() {
    Stepper* s;
    Load([&](Scene& sc) { s = &sc.CreateObject("S").AddComponent<Stepper>(); });
    Frames(1);
    return s;
  }
};

// Started on frame 1 with waits of three frames, the steps fall on frames 1, 4 and 7, and the end
// comes on frame 10.
TEST_F(RoutineTest, StartsAtOnceAndResumesAtTheFirstFrameAtOrPastTheWait) {
  Stepper* s = MakeStepper();
  s->wait = 0.05f;  // 3 frames of 1/60 s
  s->StartRoutine(s->Steps(3));
  ASSERT_EQ(s->stepFrames, (std::vector<int64_t>{1}));
  Frames(2);
  EXPECT_EQ(s->stepFrames.size(), 1u);
  Frames(1);
  EXPECT_EQ(s->stepFrames, (std::vector<int64_t>{1, 4}));
  Frames(3);
  EXPECT_EQ(s->stepFrames, (std::vector<int64_t>{1, 4, 7}));
  Frames(3);
  EXPECT_EQ(s->stepFrames, (std::vector<int64_t>{1, 4, 7, -1}));
}

TEST_F(RoutineTest, WaitShorterThanAFrameResumesOncePerFrame) {
  Stepper* s = MakeStepper();
  s->wait = 0.001f;
  s->StartRoutine(s->Steps(3));
  Frames(3);
  // A wait of 0.001 s fits many times into one frame, yet the routine advances a single step per
  // frame.
  EXPECT_EQ(s->stepFrames, (std::vector<int64_t>{1, 2, 3, -1}));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaits) {
  Stepper* s = MakeStepper();
  s->StartRoutine(s->Steps(2));
  engine.SetTimeScale(0);
  Frames(20);
  EXPECT_EQ(s->stepFrames.size(), 1u);
  engine.SetTimeScale(1);
  Frames(3);
  EXPECT_EQ(s->stepFrames.size(), 2u);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsHiddenOrDestroyed) {
  Stepper* s = MakeStepper();
  s->StartRoutine(s->Steps(100));
  s->gameObject().SetActive(false);
  // Hidden and shown again with no frame between: the routine must end at the hiding itself, not
  // at some later check of the active state.
  s->gameObject().SetActive(true);
  Frames(10);
  EXPECT_EQ(s->stepFrames.size(), 1u) << "a hidden object's routines end for good";

  s->StartRoutine(s->Steps(100));
  engine.Destroy(&s->gameObject());
  Frames(10);  // would crash (use after free) if the routine outlived its object
  EXPECT_FALSE(engine.Find("S"));
}

TEST_F(RoutineTest, RoutineOnAHiddenObjectDoesNotStart) {
  Stepper* s = MakeStepper();
  s->gameObject().SetActive(false);
  s->StartRoutine(s->Steps(1));
  EXPECT_TRUE(s->stepFrames.empty());
}

TEST_F(RoutineTest, StopRoutineFromOutsideAndEndOfFrameWaits) {
  Stepper* s = MakeStepper();
  s->endOfFrame = true;
  s->StartRoutine(s->Steps(3));
  EXPECT_EQ(s->stepFrames, (std::vector<int64_t>{1}));
  // Started outside a frame: the next end of frame resumes it, once per frame.
  Frames(1);
  EXPECT_EQ(s->stepFrames, (std::vector<int64_t>{1, 2}));
  // Without this the next frames would add step 3 and the closing -1.
  s->StopAllRoutines();
  Frames(3);
  EXPECT_EQ(s->stepFrames.size(), 2u);
}

TEST_F(RoutineTest, RoutineMayStopItselfAndHideItsObject) {
  struct SelfStopper : BehaviourOf<SelfStopper> {
    int steps = 0;
    Routine Body() {
      for (;;) {
        ++steps;
        // The body is still running here, and a coroutine may not be destroyed until it is
        // suspended. It goes on to the co_await below and is not resumed after that.
        if (steps == 2) gameObject().SetActive(false);
        co_await NextFrame{};
      }
    }
  };
  SelfStopper* s;
  Load([&](Scene& sc) { s = &sc.CreateObject("S").AddComponent<SelfStopper>(); });
  s->StartRoutine(s->Body());
  Frames(5);
  // One step at the start and one on the first resume; a routine that went on would have counted
  // further in five frames.
  EXPECT_EQ(s->steps, 2);
}

}  // namespace
}  // namespace vt::test
