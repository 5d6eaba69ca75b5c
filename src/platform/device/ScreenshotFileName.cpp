/*
 * Formats a time as a local-time file name; times within the same second share one name.
 */
#include "platform/device/ScreenshotFileName.h"

namespace vt {

std::string ScreenshotFileName(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  char name[64] = {};
  std::strftime(name, sizeof name, "%Y-%m-%d-%H%M%S.png", &local);
  return name;
}

}  // namespace vt
