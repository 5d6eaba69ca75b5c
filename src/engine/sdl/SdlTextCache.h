#pragma once
// Fonts and rendered lines of text. A font asset "NAME" is assets/fonts/NAME.ttf, else the
// system's DejaVu face of that name (DejaVuSans, DejaVuSans-Bold); each face opens once and is
// set to a line's pixel size as the line renders (a face open per size held its own copy of the
// face's tables). Lines render white once and are tinted when drawn; lines unused for a while
// are let go.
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
  // The face of the font set to `pixels`; null when no font opens.
  TTF_Font* Font(const std::string& name, int pixels);
  // The face of the font (the fallback's for a missing one), opened at `pixels` the first time.
  TTF_Font* Face(const std::string& name, int pixels);
  TTF_Font* Open(const std::string& name, int pixels);

  SDL_Renderer* renderer_;
  std::map<std::string, TTF_Font*> fonts_;  // null: neither it nor the fallback opens
  std::map<TTF_Font*, int> sizes_;          // the size each face is set to
  std::map<std::pair<std::string, int>, int> skips_;
  SdlTextureCache<std::tuple<std::string, int, std::string>, Line> lines_{kKeepFrames};
  std::set<std::string> reported_;
};

}  // namespace vt
