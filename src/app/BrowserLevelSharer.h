#pragma once
// The browser's way to share a level: a link to this page with the level's code as ?level=,
// through the phone's share sheet where the browser has one, else copied to the clipboard.
#ifdef __EMSCRIPTEN__
#include <string>

#include "platform/device/LevelSharer.h"

namespace vt {

class BrowserLevelSharer final : public LevelSharer {
 public:
  void Share(const std::string& levelCode) override;
};

}  // namespace vt
#endif
