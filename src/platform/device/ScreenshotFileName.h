#pragma once
// The name of a screenshot file: the local time as "yyyy-MM-dd-HHmmss.png".
#include <ctime>
#include <string>

namespace vt {

// E.g. "2024-03-09-140507.png" for 9 March 2024, 14:05:07 local time.
std::string ScreenshotFileName(std::time_t time);

}  // namespace vt
