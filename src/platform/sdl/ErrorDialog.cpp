/*
 * Shows an SDL error box without a parent window and turns SDL's zero into true.
 */
#include "platform/sdl/ErrorDialog.h"

#include <SDL.h>

namespace vt {

bool ErrorDialog::Show(const std::string& title, const std::string& message) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) ==
         0;
}

}  // namespace vt
