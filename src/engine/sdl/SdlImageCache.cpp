#include "engine/sdl/SdlImageCache.h"

#include <SDL2/SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "engine/core/ImageAssets.h"
#include "platform/core/Log.h"

namespace vt {
namespace {
constexpr int kMaxRaster = 4096;
// How far, in powers of two, a held texture's size may be above the drawn size to stand in for
// it (a step), and below it (a pixel or two: art in motion is not drawn blurred), and a score
// beyond any.
constexpr double kNearAbove = 0.25 + 1e-9;
constexpr double kNearBelow = 1.0 / 32;
constexpr double kFar = 1e9;

// Scales rounded up to steps of 2^(1/4).
float StepUp(float scale) { return std::exp2(std::ceil(std::log2(scale) * 4) / 4); }

// The surface in RGBA32, converted only when it is in another format; null when that fails.
// Takes ownership.
SDL_Surface* AsRgba(SDL_Surface* surface) {
  if (surface->format->format == SDL_PIXELFORMAT_RGBA32) return surface;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  return rgba;
}

// The surface stretched to width x height (SVGs rasterise keeping their own proportions);
// the surface itself if that fails. Takes ownership.
SDL_Surface* Stretched(SDL_Surface* surface, int width, int height) {
  SDL_Surface* rgba = AsRgba(surface);
  if (!rgba) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (out && SDL_SoftStretchLinear(rgba, nullptr, out, nullptr) == 0) {
    SDL_FreeSurface(rgba);
    return out;
  }
  if (out) SDL_FreeSurface(out);
  return rgba;
}

// What the pixels are: every one fully opaque, and every one opaque white. Read in place: a
// surface the size of a window is not copied to be looked at.
struct Look {
  bool opaque = true, white = true;
};
Look LookOf(SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  if (f->BytesPerPixel != 4) return {SDL_ISPIXELFORMAT_ALPHA(f->format) == SDL_FALSE, false};
  const Uint32 opaque = f->Amask, white = f->Rmask | f->Gmask | f->Bmask | f->Amask;
  Look look{true, true};
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h && (look.opaque || look.white); ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      look.opaque = look.opaque && (row[x] & opaque) == opaque;
      look.white = look.white && (row[x] & white) == white;
    }
  }
  SDL_UnlockSurface(surface);
  look.white = look.white && look.opaque;
  return look;
}
// A box of a 32-bit surface in which every pixel is fully opaque, as large as a greedy search
// around the centre finds it (the inside of a panel with rounded, see-through corners); in
// pixels from the top left, empty when the centre itself is see-through.
SDL_Rect OpaqueBox(SDL_Surface* surface) {
  const SDL_PixelFormat* f = surface->format;
  if (f->BytesPerPixel != 4 || f->Amask == 0 || surface->w < 1 || surface->h < 1)
    return {0, 0, 0, 0};
  const int w = surface->w, h = surface->h, cx = w / 2, cy = h / 2;
  // Each row's run of opaque pixels through the centre column: [left[y], right[y]).
  std::vector<int> left(static_cast<size_t>(h)), right(static_cast<size_t>(h));
  SDL_LockSurface(surface);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    auto solid = [&](int x) { return (row[x] & f->Amask) == f->Amask; };
    int l = cx, r = cx;
    if (solid(cx)) {
      while (l > 0 && solid(l - 1)) --l;
      while (r < w && solid(r)) ++r;
    }
    left[static_cast<size_t>(y)] = l;
    right[static_cast<size_t>(y)] = r;
  }
  SDL_UnlockSurface(surface);
  // Grown a row at a time, up or down, whichever keeps the larger box, while the box grows.
  int top = cy, bottom = cy + 1, l = left[static_cast<size_t>(cy)],
      r = right[static_cast<size_t>(cy)];
  auto area = [](int l0, int r0, int rows) {
    return static_cast<long long>(std::max(0, r0 - l0)) * rows;
  };
  for (;;) {
    const long long now = area(l, r, bottom - top);
    long long up = -1, down = -1;
    if (top > 0)
      up = area(std::max(l, left[static_cast<size_t>(top - 1)]),
                std::min(r, right[static_cast<size_t>(top - 1)]), bottom - top + 1);
    if (bottom < h)
      down = area(std::max(l, left[static_cast<size_t>(bottom)]),
                  std::min(r, right[static_cast<size_t>(bottom)]), bottom - top + 1);
    if (std::max(up, down) <= now) break;
    const size_t row = static_cast<size_t>(up >= down ? --top : bottom++);
    l = std::max(l, left[row]);
    r = std::min(r, right[row]);
  }
  if (r <= l) return {0, 0, 0, 0};
  return {l, top, r - l, bottom - top};
}

size_t Bytes(const SDL_Surface* surface) {
  return static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h);
}

// The first column of a 32-bit surface whose every row is one colour (a vertical gradient);
// null when some row is not. Leaves the surface as it is.
SDL_Surface* ColumnOfUniformRows(SDL_Surface* surface) {
  if (surface->format->BytesPerPixel != 4 || surface->w < 2) return nullptr;
  bool uniform = true;
  SDL_LockSurface(surface);
  for (int y = 0; y < surface->h && uniform; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                      y * surface->pitch);
    for (int x = 1; x < surface->w && uniform; ++x) uniform = row[x] == row[0];
  }
  SDL_UnlockSurface(surface);
  if (!uniform) return nullptr;
  SDL_Surface* column =
      SDL_CreateRGBSurfaceWithFormat(0, 1, surface->h, 32, surface->format->format);
  if (!column) return nullptr;
  SDL_Rect first{0, 0, 1, surface->h};
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  if (SDL_BlitSurface(surface, &first, column, nullptr) != 0) {
    SDL_FreeSurface(column);
    return nullptr;
  }
  return column;
}
}  // namespace

SDL_Texture* SdlImageCache::Missing(const std::string& name, const std::string& why) {
  if (missing_.insert(name).second) Log("image \"" + name + "\": " + why);
  return nullptr;
}

// The size to rasterise an SVG of `native` size at, for drawing it width x height: its own
// proportions, by a scale that fills whole pixels on both sides where its sides allow it (a
// last row only partly covered would make opaque art see-through at its edge).
SDL_Point RasterSize(Vec2 native, int width, int height) {
  const int nx = static_cast<int>(native.x), ny = static_cast<int>(native.y);
  if (nx < 1 || ny < 1 || static_cast<float>(nx) != native.x || static_cast<float>(ny) != native.y)
    return {width, height};
  const int g = std::gcd(nx, ny), ux = nx / g, uy = ny / g;
  const float scale = std::min(static_cast<float>(width) / static_cast<float>(nx),
                               static_cast<float>(height) / static_cast<float>(ny));
  const int units = std::max(1, static_cast<int>(std::ceil(scale * static_cast<float>(g) - 1e-3f)));
  if (ux * units > kMaxRaster || uy * units > kMaxRaster) return {width, height};
  return {ux * units, uy * units};
}

SdlImageCache::Entry SdlImageCache::Load(const std::string& name, const Source& src, int width,
                                         int height, bool stretch) {
  const std::string& path = src.path;
  SDL_Surface* surface = nullptr;
  ++loads_;
  if (path.ends_with(".svg")) {
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
      const SDL_Point raster =
          stretch ? RasterSize(src.nativeSize, width, height) : SDL_Point{width, height};
      surface = IMG_LoadSizedSVG_RW(rw, raster.x, raster.y);
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(path.c_str());
  }
  if (!surface) return {Missing(name, std::string("cannot be read: ") + IMG_GetError())};
  released_ += Bytes(surface);
  // Opaque art one colour along each row (a sky's gradient) is kept one pixel wide and
  // stretched across as it is drawn: a window-wide sky in a few kilobytes. The column is taken
  // before the art is stretched to its drawn height, so no window-sized surface is made for it.
  SDL_Surface* column = exactSizes_ ? ColumnOfUniformRows(surface) : nullptr;
  if (column && LookOf(column).opaque) {
    SDL_FreeSurface(surface);
    surface = column;
  } else if (column) {
    SDL_FreeSurface(column);
    column = nullptr;
  }
  const int wide = column ? 1 : width;
  if (stretch && (surface->w != wide || surface->h != height)) {
    surface = Stretched(surface, wide, height);
    if (surface) released_ += Bytes(surface);
  }
  if (!surface) return {Missing(name, std::string("cannot be stretched: ") + SDL_GetError())};
  // A format without alpha is opaque whatever its bits; white is only judged with alpha.
  Look look =
      SDL_ISPIXELFORMAT_ALPHA(surface->format->format) ? LookOf(surface) : Look{true, false};
  // The part of it that hides what is behind, as fractions of its sides.
  Area cover = look.opaque ? Area{0, 0, 1, 1} : Area{};
  if (!look.opaque && surface->w >= kMinCoverSide && surface->h >= kMinCoverSide) {
    const SDL_Rect box = OpaqueBox(surface);
    const float sw = static_cast<float>(surface->w), sh = static_cast<float>(surface->h);
    if (box.w > 0 && box.h > 0)
      cover = {static_cast<float>(box.x) / sw, static_cast<float>(box.y) / sh,
               static_cast<float>(box.x + box.w) / sw, static_cast<float>(box.y + box.h) / sh};
  }
  if (look.opaque && opaqueFormat_ != SDL_PIXELFORMAT_UNKNOWN &&
      surface->format->format != opaqueFormat_) {
    if (SDL_Surface* same = SDL_ConvertSurfaceFormat(surface, opaqueFormat_, 0)) {
      SDL_FreeSurface(surface);
      surface = same;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const size_t bytes = Bytes(surface);
  SDL_FreeSurface(surface);
  if (!texture) return {Missing(name, std::string("no texture: ") + SDL_GetError())};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  // Stretched along uniform rows, the nearest pixel is the exact one, and the fastest.
  if (column) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  return {texture, look.opaque, look.white, cover, 0, 0, bytes};
}

int SdlImageCache::StreakAt(const std::string& exactKey, int width, int height) {
  const uint64_t frame = textures_.frame();
  auto [it, added] = streaks_.try_emplace(exactKey, Streak{frame, 1, width, height});
  Streak& s = it->second;
  if (!added && s.lastFrame != frame) {
    s.frames = s.lastFrame + 1 == frame ? s.frames + 1 : 1;
    s.lastFrame = frame;
  }
  return s.frames;
}

bool SdlImageCache::Moving(const std::string& name, int width, int height) const {
  const uint64_t frame = textures_.frame();
  const std::string prefix = name + "=";
  const double w = width, h = height;
  for (auto it = streaks_.lower_bound(prefix);
       it != streaks_.end() && it->first.starts_with(prefix); ++it) {
    const Streak& s = it->second;
    if (s.lastFrame + 1 < frame || (s.width == width && s.height == height)) continue;
    if (std::abs(std::log2(s.width / w)) <= kNearAbove &&
        std::abs(std::log2(s.height / h)) <= kNearAbove)
      return true;
  }
  return false;
}

SdlImageCache::Entry* SdlImageCache::Nearest(const Source* src, int width, int height) {
  const double w = width, h = height;
  return textures_.FindBest(
      [&](const Entry& e) {
        if (e.source != src || e.width < 1 || e.height < 1) return kFar;
        const double x = std::log2(e.width / w), y = std::log2(e.height / h);
        if (x < -kNearBelow || y < -kNearBelow) return kFar;
        return std::max(std::abs(x), std::abs(y));
      },
      kNearAbove);
}

bool SdlImageCache::Holds(const Source* src) const {
  return textures_.AnyOf([src](const Entry& e) { return e.source == src; });
}

SdlImageCache::Source* SdlImageCache::SourceOf(const std::string& name) {
  auto it = sources_.find(name);
  if (it == sources_.end()) {
    Source src{ImageAssets::PathOf(name), {}};
    if (src.path.empty()) {
      Missing(name, "no such asset, drawn as a magenta box");
    } else if (src.path.ends_with(".svg")) {
      auto native = ImageAssets::NativeSize(name);
      if (native)
        src.nativeSize = *native;
      else
        Missing(name, "the SVG declares no size, drawn as a magenta box");
    }
    it = sources_.emplace(name, std::move(src)).first;
  }
  return missing_.count(name) ? nullptr : &it->second;
}

SDL_Texture* SdlImageCache::Get(const std::string& name, float width, float height, bool* opaque,
                                bool* plainWhite, Area* opaqueArea) {
  Source* src = SourceOf(name);
  if (!src) return nullptr;
  if (plainWhite) *plainWhite = src->plainWhite;
  if (src->plainWhite && plainWhite) {
    src->lastDrawn = textures_.frame();
    return nullptr;
  }
  std::string key = name;
  int rw = 0, rh = 0;
  bool exact = false, stretched = false;
  const uint64_t frame = textures_.frame();
  if (src->path.ends_with(".svg")) {
    Vec2 native = src->nativeSize;
    int exactW = static_cast<int>(std::lround(width));
    int exactH = static_cast<int>(std::lround(height));
    if (exactSizes_ && exactW >= 1 && exactH >= 1 && exactW <= kMaxRaster && exactH <= kMaxRaster) {
      std::string exactKey = name + "=" + std::to_string(exactW) + "x" + std::to_string(exactH);
      // Settled at this size, drawn at it before, drawn for the first time, or shown at a new
      // size far from any it was drawn at in the last frame (a panel opening at another size
      // than a card that holds the same art): a texture of exactly the drawn size. Rasterised at a
      // stepped size first, art that stays put would hold two copies until it settled.
      const int streak = StreakAt(exactKey, exactW, exactH);
      const bool shown = streak == 1 && !Moving(name, exactW, exactH);
      if (streak >= kSettleFrames || textures_.Find(exactKey) || !Holds(src) || shown) {
        rw = exactW;
        rh = exactH;
        exact = true;
        key = std::move(exactKey);
      } else if (const Entry* near = Nearest(src, exactW, exactH)) {
        // Drawn scaled until the size settles: a new raster every whole pixel of a slowing
        // zoom made that many window-sized surfaces.
        src->lastDrawn = frame;
        if (opaque) *opaque = near->opaque;
        if (opaqueArea) *opaqueArea = near->cover;
        return near->texture;
      }
    }
    if (!exact) {
      // Each side stepped on its own: art drawn stretched (a sky, a shade) is rasterised
      // stretched too, not at the scale of its longer side.
      const float sx = StepUp(std::max(width / native.x, 1e-3f));
      const float sy = StepUp(std::max(height / native.y, 1e-3f));
      rw = std::clamp(static_cast<int>(std::ceil(native.x * sx)), 1, kMaxRaster);
      rh = std::clamp(static_cast<int>(std::ceil(native.y * sy)), 1, kMaxRaster);
      stretched = sx != sy;
      key += "@" + std::to_string(rw) + "x" + std::to_string(rh);
    }
  }
  Entry* entry = textures_.Find(key);
  if (!entry) {
    // The sizes this image is no longer drawn at go before its exact size is rasterised, so
    // the two are never held at once; those drawn in this frame stay, as they may be queued.
    if (exact)
      textures_.EraseIf(
          [&](const Entry& e, uint64_t lastUsed) { return e.source == src && lastUsed != frame; });
    Entry loaded = Load(name, *src, rw, rh, exact || stretched);
    if (!loaded.texture) return nullptr;
    loaded.source = src;
    loaded.width = rw;
    loaded.height = rh;
    src->plainWhite = loaded.white;
    entry = &textures_.Add(key, loaded);
  }
  src->lastDrawn = frame;
  if (opaque) *opaque = entry->opaque;
  if (opaqueArea) *opaqueArea = entry->cover;
  return entry->texture;
}

void SdlImageCache::EndFrame() {
  // A streak not drawn in this frame is broken: only those drawn go on.
  const uint64_t frame = textures_.frame();
  std::erase_if(streaks_, [frame](const auto& kv) { return kv.second.lastFrame != frame; });
  // A texture goes when unused for a while, and at once when its image was drawn this frame
  // at another size and it was not drawn in this frame or the last: a zooming camera or a
  // settling size would otherwise keep a copy of every size it passed.
  textures_.EndFrame([](const Entry& e, uint64_t lastUsed, uint64_t now) {
    return e.source && e.source->lastDrawn == now && lastUsed + 1 < now;
  });
  const size_t held = HeldBytes();
  released_ += heldBytes_ > held ? heldBytes_ - held : 0;
  heldBytes_ = held;
  // The C library keeps the memory of large blocks freed in its heap for the next ones; after
  // rasterising art or letting go of textures the size of a window, it goes back at once.
  if (released_ >= kTrimBytes) {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    released_ = 0;
  }
}

size_t SdlImageCache::HeldBytes() const {
  size_t bytes = 0;
  textures_.ForEach([&](const Entry& e) { bytes += e.bytes; });
  return bytes;
}

}  // namespace vt
