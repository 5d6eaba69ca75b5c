/*
 * Turns a positive pulse length into one log line and ignores others.
 */
#include "platform/device/LoggedVibration.h"

#include <string>

#include "platform/core/Log.h"

namespace vt {

void LoggedVibration::Vibrate(int ms) {
  if (ms > 0) Log("vibrate " + std::to_string(ms) + " ms");
}

}  // namespace vt
