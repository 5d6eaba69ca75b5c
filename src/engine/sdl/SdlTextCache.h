#pragma once
// Fonts and rendered lines of text. A font asset "NAME" is assets/fonts/NAME.ttf, else the
// system's DejaVu face of that name (DejaVuSans, DejaVuSans-Bold); fonts open once per pixel
// size. Lines render white once and are tinted when drawn; lines unused for a while are let go.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/sdl/SdlTextureCache.h"

namespace vt {

class SdlTextCache {
 public:
  struct Line {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };

  // Five seconds at 60 frames a second.
  static constexpr uint64_t kKeepFrames = 300;

  explicit SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  // The line in `font` at `pixels` size; null for an empty line or when no font opens.
  const Line* Get(const std::string& font, int pixels, const std::string& text);
  // The distance between two lines' tops in that font and size (0 when it does not open).
  int LineSkip(const std::string& font, int pixels);
  // Ends a frame: frees the lines not drawn in the last few seconds.
  void EndFrame();

 private:
  TTF_Font* Font(const std::string& name, int pixels);
  TTF_Font* Open(const std::string& name, int pixels);

  SDL_Renderer* renderer_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  SdlTextureCache<std::tuple<std::string, int, std::string>, Line> lines_{kKeepFrames};
  std::set<std::string> reported_;
};

}  // namespace vt
