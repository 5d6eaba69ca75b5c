#pragma once
// Opens web addresses through SDL_OpenURL (the desktop's browser, a phone's intent).
#include <string>

#include "platform/device/UrlOpener.h"

namespace vt {

class SdlUrlOpener final : public UrlOpener {
 private:
  bool OpenWebUrl(const std::string& url) override;
};

}  // namespace vt
