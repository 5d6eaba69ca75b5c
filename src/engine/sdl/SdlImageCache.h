#pragma once
// Textures of image assets. SVG art is rasterised at the size it is drawn on this screen
// (each side rounded up to steps of about a fifth, so a pulsing sprite does not rasterise every
// frame, and art drawn stretched is rasterised stretched) and cached per size; PNGs load once.
// With exact sizes on (for a renderer that draws in software, where scaling an image costs far
// more than copying it), art is rasterised at exactly its drawn whole-pixel size the first time
// it is drawn and once it has been drawn at one size frame after frame, so it is copied pixel
// for pixel; in between, while its size moves, the stepped sizes serve. The sizes an image is
// no longer drawn at go before its exact size is rasterised, and otherwise once two frames have
// not drawn them. A missing or broken asset is logged once and drawn by the caller as a magenta
// box. Textures unused for a while are let go.
#include <SDL2/SDL.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Math.h"
#include "engine/sdl/SdlTextureCache.h"

namespace vt {

class SdlImageCache {
 public:
  // opaqueFormat: the pixel format of what the renderer draws into, for a renderer in
  // software: opaque art is kept in it, so drawing it unscaled is a plain copy of rows rather
  // than a conversion of every pixel. SDL_PIXELFORMAT_UNKNOWN keeps SDL's choice.
  explicit SdlImageCache(SDL_Renderer* renderer, bool exactSizes = false,
                         Uint32 opaqueFormat = SDL_PIXELFORMAT_UNKNOWN)
      : renderer_(renderer), exactSizes_(exactSizes), opaqueFormat_(opaqueFormat) {}
  SdlImageCache(const SdlImageCache&) = delete;
  SdlImageCache& operator=(const SdlImageCache&) = delete;

  // Frames an image must be drawn at one size before it gets a texture of exactly that size.
  static constexpr int kSettleFrames = 12;

  // The texture of `name` to draw at width x height window pixels; null when it is missing.
  // *opaque (if given) tells whether every pixel of the texture is fully opaque. With
  // plainWhite given, art known to be opaque white all over (a plain square) sets it and returns
  // null: the caller fills the shape in its colour, and no texture is made for every size the
  // art is drawn at. It is known once the art has been rasterised once.
  SDL_Texture* Get(const std::string& name, float width, float height, bool* opaque = nullptr,
                   bool* plainWhite = nullptr);
  // How many textures it holds now.
  size_t TextureCount() const { return textures_.size(); }
  // Ends a frame: frees the textures not used in the last few seconds, and those of images
  // drawn this frame at another size that neither this frame nor the last drew.
  void EndFrame();

 private:
  struct Source;
  struct Entry {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    bool white = false;  // opaque white all over
    const Source* source = nullptr;  // the image it was made of
  };
  // Ten seconds at 60 frames a second.
  static constexpr uint64_t kKeepFrames = 600;
  // How long an image has been drawn at one whole-pixel size.
  struct Streak {
    int width = 0, height = 0;
    uint64_t lastFrame = 0;
    int frames = 0;
  };
  struct Source {
    std::string path;
    Vec2 nativeSize;  // SVG only
    uint64_t lastDrawn = 0;  // the frame that last drew it, at any size
    bool plainWhite = false;  // its art, once rasterised, was opaque white all over
  };
  Source* SourceOf(const std::string& name);
  // stretch: to width x height whatever the art's own proportions.
  Entry Load(const std::string& name, const Source& src, int width, int height, bool stretch);
  // True when some texture of the image is held, at any size.
  bool Holds(const Source* src) const;
  // True once `name` was drawn at width x height in kSettleFrames frames in a row.
  bool Settled(const std::string& name, int width, int height);
  SDL_Texture* Missing(const std::string& name, const std::string& why);

  SDL_Renderer* renderer_;
  bool exactSizes_;
  Uint32 opaqueFormat_;
  std::map<std::string, Streak> streaks_;
  std::map<std::string, Source> sources_;
  SdlTextureCache<std::string, Entry> textures_{kKeepFrames};
  std::set<std::string> missing_;
};

}  // namespace vt
