#pragma once
// The folders SDL knows for this platform.
#include <string>

namespace vt {

struct SdlPaths {
  // The per-user directory for the game's data (SDL's preference path, org "Vantrel", app
  // "vantrel": ~/.local/share/Vantrel/vantrel/ on Linux unless $XDG_DATA_HOME says otherwise).
  // Not created here. On failure returns "" and sets *error to one line.
  static std::string PerUserDir(std::string* error);
};

}  // namespace vt
