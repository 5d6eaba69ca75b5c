// Pacing a game to its frame rate from a display's calls: whatever the display's rate, the
// game runs at its target (or at the display's rate when that is slower), jitter included.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/FrameSchedule.h"

namespace vt {
namespace {

struct DisplayCase {
  const char* name;
  double hertz;
  double jitter;    // each call comes up to this many seconds early or late, alternating
  double expected;  // game frames a second
};

class FrameScheduleRate : public testing::TestWithParam<DisplayCase> {};

TEST_P(FrameScheduleRate, RunsTheTargetRateOrTheDisplaysWhenSlower) {
  const DisplayCase& c = GetParam();
  FrameSchedule schedule;
  int frames = 0;
  const int calls = static_cast<int>(c.hertz * 10);  // ten seconds of display frames
  for (int i = 0; i < calls; ++i) {
    double now = 5 + i / c.hertz + (i % 2 ? c.jitter : -c.jitter);
    frames += schedule.Due(now, 60);
  }
  EXPECT_NEAR(frames / 10.0, c.expected, 1.0);
}

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Displays, FrameScheduleRate,
                         testing::Values(DisplayCase{"Steady60", 60, 0, 60},
                                         DisplayCase{"Jittery60", 60, 0.003, 60},
                                         DisplayCase{"Display90", 90, 0.001, 60},
                                         DisplayCase{"Display120", 120, 0.001, 60},
                                         DisplayCase{"Display144", 144, 0.001, 60},
                                         DisplayCase{"Display30", 30, 0.002, 30}),
                         [](const testing::TestParamInfo<DisplayCase>& c) { return c.param.name; });

TEST(FrameSchedule, AfterAStallTheNextFrameRunsAndTheCadenceStartsAgain) {
  FrameSchedule schedule;
  EXPECT_TRUE(schedule.Due(10.0, 50));
  EXPECT_TRUE(schedule.Due(12.0, 50)) << "two seconds late";
  EXPECT_FALSE(schedule.Due(12.005, 50)) << "no rush to catch up";
  EXPECT_TRUE(schedule.Due(12.02, 50));
}

TEST(FrameSchedule, WithoutATargetEveryDisplayFrameRuns) {
  FrameSchedule schedule;
  for (double now : {1.0, 1.001, 1.002}) EXPECT_TRUE(schedule.Due(now, 0));
}

}  // namespace
}  // namespace vt
