// The sound of a real run, recorded through the audio driver that writes to a file: the mix
// must never reach full scale (clipping), whatever overlaps, and must not be silent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "RunVantrel.h"

namespace vt::test {
namespace {

TEST(SoundMixTest, ABusyLevelWithTheBotNeverClipsAndIsHeard) {
  if (!std::getenv("DISPLAY"))
    GTEST_SKIP() << "the windowed run needs a display (test.sh gives one)";
  TempDir dir;
  ASSERT_EQ(
      RunVantrel({"store", "set", "vantrel_levelno", "int", "40", "--data-dir", dir.str()}).status,
      0);
  const std::string raw = dir / "run.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  // The display's driver libraries keep memory for the life of a windowed process on purpose
  // and unload before the leak checker could name them: the sanitized build checks leaks in
  // every other test, not in this window.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanBefore = asan ? asan : "";
  setenv("ASAN_OPTIONS",
         (asanBefore.empty() ? "" : asanBefore + ":").append("detect_leaks=0").c_str(), 1);
  ProcessResult r =
      RunVantrel({"--autoplay", "--seed", "5", "--frames", "1500", "--data-dir", dir.str()});
  if (asan)
    setenv("ASAN_OPTIONS", asanBefore.c_str(), 1);
  else
    unsetenv("ASAN_OPTIONS");
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
  ASSERT_EQ(r.status, 0) << r.err;

  // 44100 Hz, 16-bit signed, two channels, as the mixer opens the device.
  std::string bytes = ReadFile(raw);
  ASSERT_GT(bytes.size(), 44100u * 4 * 10) << "at least ten seconds were recorded";
  const size_t n = bytes.size() / 2;
  int peak = 0;
  size_t clipped = 0;
  double sum = 0;
  for (size_t i = 0; i < n; ++i) {
    int16_t s;
    std::memcpy(&s, bytes.data() + 2 * i, 2);
    const int a = std::abs(static_cast<int>(s));
    peak = std::max(peak, a);
    clipped += a >= 32767;
    sum += static_cast<double>(s) * s;
  }
  const double peakDb = 20 * std::log10(peak / 32768.0);
  const double rmsDb = 10 * std::log10(sum / static_cast<double>(n) / (32768.0 * 32768.0));
  std::cout << "peak " << peakDb << " dB, RMS " << rmsDb << " dB\n";
  EXPECT_EQ(clipped, 0u);
  EXPECT_LT(peakDb, -1.0) << "headroom left for what overlaps";
  EXPECT_GT(rmsDb, -40.0) << "the music and the effects are heard";
}

}  // namespace
}  // namespace vt::test
