/*
 * Asks SDL for the preference path and copies it, because SDL's buffer has to be released with
 * SDL_free.
 */
#include "platform/sdl/SdlPaths.h"

#include <SDL.h>

namespace vt {

std::string SdlPaths::PerUserDir(std::string* error) {
  char* path = SDL_GetPrefPath("Vantrel", "vantrel");
  if (path == nullptr) {
    *error = std::string("cannot find the per-user data directory: ") + SDL_GetError();
    return {};
  }
  std::string dir(path);
  SDL_free(path);
  return dir;
}

}  // namespace vt
