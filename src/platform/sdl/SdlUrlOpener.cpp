/*
 * Hands the URL to SDL, whose zero return means success.
 */
#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

namespace vt {

bool SdlUrlOpener::OpenWebUrl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

}  // namespace vt
