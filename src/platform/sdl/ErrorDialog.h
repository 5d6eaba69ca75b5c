#pragma once
// A message the player must see before the window goes: a modal dialog with one button.
#include <string>

namespace vt {

struct ErrorDialog {
  // Shows the dialog and waits for the player to close it; false when it could not be shown.
  static bool Show(const std::string& title, const std::string& message);
};

}  // namespace vt
