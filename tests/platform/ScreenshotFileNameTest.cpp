/*
 * Checks that ScreenshotFileName turns a time into a PNG name in local time, calling tzset() after
 * each change of TZ so that the C library takes up the new zone.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "ScopedEnv.h"
#include "platform/device/ScreenshotFileName.h"

namespace vt {
namespace {

TEST(ScreenshotFileName, NamesTheLocalTime) {
  struct Case {
    std::time_t time;
    const char* zone;
    const char* expected;
  };
  // POSIX zones count west of Greenwich as positive: JST-9 is nine hours ahead, so 22:13:20 UTC
  // becomes 07:13:20 the next day.
  const Case cases[] = {
      {1700000000, "UTC0", "2023-11-14-221320.png"},
      {1700000000, "JST-9", "2023-11-15-071320.png"},
      {1700000000, "EST5", "2023-11-14-171320.png"},
      {1709957107, "UTC0", "2024-03-09-040507.png"},
  };
  for (const Case& c : cases) {
    test::ScopedEnv tz("TZ", c.zone);
    ::tzset();
    EXPECT_EQ(ScreenshotFileName(c.time), c.expected) << c.zone;
  }
  ::tzset();
}

}  // namespace
}  // namespace vt
