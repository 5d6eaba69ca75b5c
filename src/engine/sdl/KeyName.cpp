/*
 * Turns SDL key codes into lower-case names and checks names by a round trip.
 */
#include "engine/sdl/KeyName.h"

#include <SDL2/SDL.h>

#include <cctype>

namespace vt {

std::string KeyName(std::int32_t keycode) {
  std::string name = SDL_GetKeyName(static_cast<SDL_Keycode>(keycode));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

bool IsKeyName(std::string_view name) {
  if (name.empty()) return false;
  SDL_Keycode key = SDL_GetKeyFromName(std::string(name).c_str());
  // SDL matches names in any case, so "Space" finds a key but differs from "space".
  return key != SDLK_UNKNOWN && KeyName(key) == name;
}

}  // namespace vt
