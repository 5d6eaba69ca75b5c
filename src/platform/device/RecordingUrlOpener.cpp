/*
 * Stores each URL it is handed and reports success, so Open() returns true.
 */
#include "platform/device/RecordingUrlOpener.h"

namespace vt {

const std::vector<std::string>& RecordingUrlOpener::Opened() const { return opened_; }

bool RecordingUrlOpener::OpenWebUrl(const std::string& url) {
  opened_.push_back(url);
  return true;
}

}  // namespace vt
