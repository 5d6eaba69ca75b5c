// Frame-time figures: nearest-rank percentiles, the worst frame, frames that missed a refresh.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunVantrel.h"
#include "app/FrameStats.h"

namespace vt::test {
namespace {

TEST(FrameStatsTest, PercentilesWorstAndDroppedFrames) {
  struct Case {
    std::vector<double> frames;
    double median, p99, worst;
    int64_t dropped;
  } cases[] = {
      {{}, 0, 0, 0, 0},
      {{1.0 / 60}, 16.667, 16.667, 16.667, 0},
      // 98 steady frames, one at 1.4 frames (not dropped), one hitch of 50 ms.
      {[] {
         std::vector<double> v(98, 0.016);
         v.push_back(0.0233);
         v.push_back(0.050);
         return v;
       }(),
       16, 23.3, 50, 1},
      // Unsorted input, two late frames.
      {{0.040, 0.010, 0.030, 0.020}, 20, 40, 40, 2},
      // Past the histogram's quarter of a second a percentile is the worst frame, which stays
      // exact, as does the count of late ones.
      {{0.5, 0.016, 1.25}, 1250, 1250, 1250, 2},
  };
  for (const auto& c : cases) {
    FrameStats stats;
    for (double f : c.frames) stats.Add(f);
    FrameStats::Summary s = stats.Summarise();
    EXPECT_EQ(s.frames, static_cast<int64_t>(c.frames.size()));
    EXPECT_NEAR(s.medianMs, c.median, 0.01);
    EXPECT_NEAR(s.p99Ms, c.p99, 0.01);
    EXPECT_NEAR(s.worstMs, c.worst, 0.01);
    EXPECT_EQ(s.dropped, c.dropped);
  }
}

TEST(FrameStatsTest, TheRunWritesItsFiguresAndABadPathFails) {
  TempDir dir;
  ProcessResult r = RunVantrel(
      {"--headless", "--frames", "30", "--data-dir", dir.str(), "--stats", dir / "stats.json"});
  ASSERT_EQ(r.status, 0) << r.err;
  nlohmann::json j = nlohmann::json::parse(ReadFile(dir / "stats.json"));
  EXPECT_EQ(j["frames"], 30);
  EXPECT_EQ(j["targetFps"], 60);
  EXPECT_GT(j["worstMs"].get<double>(), 0);  // the first frame builds the scene
  EXPECT_LE(j["medianMs"].get<double>(), j["p99Ms"].get<double>());
  EXPECT_LE(j["p99Ms"].get<double>(), j["worstMs"].get<double>());
  EXPECT_GT(j["peakResidentKiB"].get<int64_t>(), 1000);

  r = RunVantrel({"--headless", "--frames", "2", "--data-dir", dir.str(), "--stats",
                  (dir.path / "no-such-dir" / "stats.json").string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--stats"), std::string::npos) << r.err;
}

// A long session keeps the same memory: the frame times are counted, not kept one by one.
// Under the sanitizers the process's peak memory is mostly theirs, so it says nothing here.
TEST(FrameStatsTest, MemoryStaysFlatOverALongRun) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers' own memory hides the game's";
#endif
  TempDir dir;
  auto peakKiB = [&](int frames) {
    const std::string stats = dir / ("stats" + std::to_string(frames) + ".json");
    ProcessResult r = RunVantrel({"--headless", "--frames", std::to_string(frames), "--data-dir",
                                  dir.str(), "--stats", stats});
    EXPECT_EQ(r.status, 0) << r.err;
    nlohmann::json j = nlohmann::json::parse(ReadFile(stats));
    EXPECT_EQ(j["frames"], frames);
    return j["peakResidentKiB"].get<int64_t>();
  };
  const int64_t shortRun = peakKiB(20'000), longRun = peakKiB(500'000);
  // 480,000 more frames kept one by one would take over 3,700 KiB.
  EXPECT_LT(longRun - shortRun, 512)
      << shortRun << " KiB after 20,000 frames, " << longRun << " KiB after 500,000";
}

}  // namespace
}  // namespace vt::test
