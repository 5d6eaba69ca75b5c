#pragma once
// Textures of image assets. SVG art is rasterised at the size it is drawn on this screen (each side
// rounded up to steps of about a fifth, so a pulsing sprite does not rasterise every frame, and art
// drawn stretched is rasterised stretched) and cached per size; PNGs load once. With exact sizes on
// (for a renderer that draws in software, where scaling an image costs far more than copying it),
// art is rasterised at exactly its drawn whole-pixel size the first time it is drawn, when it shows
// at a size far from every size it was drawn at in the last frame (a panel opening over a card of
// the same art), and once it has been drawn at one size frame after frame, so it is copied pixel
// for pixel; in between, while its size moves, a texture it holds up to a step larger than the
// drawn size (or a pixel or two smaller) is drawn scaled (a zoom that eases to a stop passes a new
// whole-pixel size every few frames), and the stepped sizes serve when none is that near. The sizes
// an image is no longer drawn at go before its exact size is rasterised, and otherwise once two
// frames have not drawn them. Frames that let go of large rasterising work hand its memory back to
// the system. A missing or broken asset is logged once and drawn by the caller as a magenta box.
// Textures unused for a while are let go.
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

  // A part of an image, in fractions of its sides from its top left: [x0, x1) x [y0, y1).
  struct Area {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
  };
  // Art narrower or lower than this many pixels is not searched for an opaque part.
  static constexpr int kMinCoverSide = 64;

  // Frames an image must be drawn at one size before it gets a texture of exactly that size.
  static constexpr int kSettleFrames = 12;

  // The texture of `name` to draw at width x height window pixels; null when it is missing.
  // *opaque (if given) tells whether every pixel of the texture is fully opaque. With
  // plainWhite given, art known to be opaque white all over (a plain square) sets it and returns
  // null: the caller fills the shape in its colour, and no texture is made for every size the
  // art is drawn at. It is known once the art has been rasterised once. *opaqueArea (if given)
  // is a part of the texture in which every pixel is fully opaque (all of it for opaque art;
  // the inside of a panel with see-through rounded corners), empty when none was found.
  SDL_Texture* Get(const std::string& name, float width, float height, bool* opaque = nullptr,
                   bool* plainWhite = nullptr, Area* opaqueArea = nullptr);
  // How many textures it holds now.
  size_t TextureCount() const { return textures_.size(); }
  // How many times it has read or rasterised art.
  size_t LoadCount() const { return loads_; }
  // Ends a frame: frees the textures not used in the last few seconds, and those of images
  // drawn this frame at another size that neither this frame nor the last drew.
  void EndFrame();

 private:
  struct Source;
  struct Entry {
    SDL_Texture* texture = nullptr;
    bool opaque = false;
    bool white = false;              // opaque white all over
    Area cover{};                    // fully opaque in it
    int width = 0, height = 0;       // the size it was rasterised for (an SVG's)
    size_t bytes = 0;                // its pixels'
    const Source* source = nullptr;  // the image it was made of
  };
  // Ten seconds at 60 frames a second.
  static constexpr uint64_t kKeepFrames = 600;
  // How long an image has been drawn at one whole-pixel size, each size its own (a panel drawn
  // at three sizes in every frame settles at all three).
  struct Streak {
    uint64_t lastFrame = 0;
    int frames = 0;
    int width = 0, height = 0;
  };
  struct Source {
    std::string path;
    Vec2 nativeSize;          // SVG only
    uint64_t lastDrawn = 0;   // the frame that last drew it, at any size
    bool plainWhite = false;  // its art, once rasterised, was opaque white all over
  };
  Source* SourceOf(const std::string& name);
  // stretch: to width x height whatever the art's own proportions.
  Entry Load(const std::string& name, const Source& src, int width, int height, bool stretch);
  // True when some texture of the image is held, at any size.
  bool Holds(const Source* src) const;
  // The texture of the image held nearest to width x height, when on both sides it is at most
  // a step larger (a scale of 2^(1/4)) and at most a pixel or two smaller; null when none is.
  Entry* Nearest(const Source* src, int width, int height);
  // The bytes of the textures' pixels.
  size_t HeldBytes() const;
  // How many frames in a row, this one included, the image has been drawn at the size of
  // `exactKey`.
  int StreakAt(const std::string& exactKey, int width, int height);
  // True when the image `name` was drawn in this frame or the last at another size within a
  // step of width x height: its size is moving (a zoom, a pulse), so the size drawn now may
  // not stay.
  bool Moving(const std::string& name, int width, int height) const;
  SDL_Texture* Missing(const std::string& name, const std::string& why);

  SDL_Renderer* renderer_;
  bool exactSizes_;
  Uint32 opaqueFormat_;
  std::map<std::string, Streak> streaks_;  // by the exact size's key; those drawn last frame
  std::map<std::string, Source> sources_;
  SdlTextureCache<std::string, Entry> textures_{kKeepFrames};
  std::set<std::string> missing_;
  // Large blocks freed this far: the surfaces rasterised and the textures let go.
  static constexpr size_t kTrimBytes = 1 << 20;
  size_t released_ = 0;
  size_t heldBytes_ = 0;  // at the end of the last frame
  size_t loads_ = 0;
};

}  // namespace vt
