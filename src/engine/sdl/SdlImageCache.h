#pragma once
// Textures of image assets. SVG art is rasterised at the size it is drawn on this screen
// (rounded up to steps of about a fifth, so a pulsing sprite does not rasterise every frame)
// and cached per size; PNGs load once. A missing or broken asset is logged once and drawn
// by the caller as a magenta box. Textures unused for a while are let go.
#include <SDL2/SDL.h>

#include <map>
#include <set>
#include <string>

#include "engine/Math.h"

namespace vt {

class SdlImageCache {
 public:
  explicit SdlImageCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlImageCache();
  SdlImageCache(const SdlImageCache&) = delete;
  SdlImageCache& operator=(const SdlImageCache&) = delete;

  // The texture of `name` to draw at width x height window pixels; null when it is missing.
  SDL_Texture* Get(const std::string& name, float width, float height);
  // Ends a frame: frees the textures not used in the last few seconds.
  void EndFrame();

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    uint64_t lastUsed = 0;
  };
  struct Source {
    std::string path;
    Vec2 nativeSize;  // SVG only
  };
  const Source* SourceOf(const std::string& name);
  SDL_Texture* Load(const std::string& name, const std::string& path, int width, int height);
  SDL_Texture* Missing(const std::string& name, const std::string& why);

  SDL_Renderer* renderer_;
  std::map<std::string, Source> sources_;
  std::map<std::string, Entry> textures_;
  std::set<std::string> missing_;
  uint64_t frame_ = 0;
};

}  // namespace vt
