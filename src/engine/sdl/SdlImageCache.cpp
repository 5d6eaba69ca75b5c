#include "engine/sdl/SdlImageCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/render/ImageAssets.h"
#include "platform/core/Log.h"

namespace vt {
namespace {
constexpr int kMaxRaster = 4096;

// Scales rounded up to steps of 2^(1/4).
float StepUp(float scale) { return std::exp2(std::ceil(std::log2(scale) * 4) / 4); }

// The surface stretched to width x height (SVGs rasterise keeping their own proportions);
// the surface itself if that fails. Takes ownership.
SDL_Surface* Stretched(SDL_Surface* surface, int width, int height) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* out =
      rgba ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
  if (out && SDL_SoftStretchLinear(rgba, nullptr, out, nullptr) == 0) {
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(surface);
    return out;
  }
  if (out) SDL_FreeSurface(out);
  if (rgba) SDL_FreeSurface(rgba);
  return surface;
}

bool AllOpaque(SDL_Surface* surface) {
  if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format)) return true;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool opaque = true;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h && opaque; ++y) {
    const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return opaque;
}
}  // namespace

SDL_Texture* SdlImageCache::Missing(const std::string& name, const std::string& why) {
  if (missing_.insert(name).second) Log("image \"" + name + "\": " + why);
  return nullptr;
}

SdlImageCache::Entry SdlImageCache::Load(const std::string& name, const std::string& path,
                                         int width, int height, bool stretch) {
  SDL_Surface* surface = nullptr;
  if (path.ends_with(".svg")) {
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
      surface = IMG_LoadSizedSVG_RW(rw, width, height);
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(path.c_str());
  }
  if (!surface) return {Missing(name, std::string("cannot be read: ") + IMG_GetError())};
  if (stretch && (surface->w != width || surface->h != height))
    surface = Stretched(surface, width, height);
  bool opaque = AllOpaque(surface);
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return {Missing(name, std::string("no texture: ") + SDL_GetError())};
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return {texture, opaque};
}

bool SdlImageCache::Settled(const std::string& name, int width, int height) {
  Streak& s = streaks_[name];
  const uint64_t frame = textures_.frame();
  if (s.width != width || s.height != height) {
    s = {width, height, frame, 1};
  } else if (s.lastFrame != frame) {
    s.frames = s.lastFrame + 1 == frame ? s.frames + 1 : 1;
    s.lastFrame = frame;
  }
  return s.frames >= kSettleFrames;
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

SDL_Texture* SdlImageCache::Get(const std::string& name, float width, float height,
                                bool* opaque) {
  Source* src = SourceOf(name);
  if (!src) return nullptr;
  std::string key = name;
  int rw = 0, rh = 0;
  bool exact = false, stretched = false;
  if (src->path.ends_with(".svg")) {
    Vec2 native = src->nativeSize;
    int exactW = static_cast<int>(std::lround(width));
    int exactH = static_cast<int>(std::lround(height));
    if (exactSizes_ && exactW >= 1 && exactH >= 1 && exactW <= kMaxRaster &&
        exactH <= kMaxRaster && Settled(name, exactW, exactH)) {
      rw = exactW;
      rh = exactH;
      exact = true;
    } else {
      // Each side stepped on its own: art drawn stretched (a sky, a shade) is rasterised
      // stretched too, not at the scale of its longer side.
      const float sx = StepUp(std::max(width / native.x, 1e-3f));
      const float sy = StepUp(std::max(height / native.y, 1e-3f));
      rw = std::clamp(static_cast<int>(std::ceil(native.x * sx)), 1, kMaxRaster);
      rh = std::clamp(static_cast<int>(std::ceil(native.y * sy)), 1, kMaxRaster);
      stretched = sx != sy;
    }
    key += (exact ? "=" : "@") + std::to_string(rw) + "x" + std::to_string(rh);
  }
  const uint64_t frame = textures_.frame();
  Entry* entry = textures_.Find(key);
  if (!entry) {
    Entry loaded = Load(name, src->path, rw, rh, exact || stretched);
    if (!loaded.texture) return nullptr;
    loaded.source = src;
    entry = &textures_.Add(key, loaded);
  }
  src->lastDrawn = frame;
  if (opaque) *opaque = entry->opaque;
  return entry->texture;
}

void SdlImageCache::EndFrame() {
  // A texture goes when unused for a while, and at once when its image was drawn this frame
  // at another size and it was not drawn in this frame or the last: a zooming camera or a
  // settling size would otherwise keep a copy of every size it passed.
  textures_.EndFrame([](const Entry& e, uint64_t lastUsed, uint64_t frame) {
    return e.source && e.source->lastDrawn == frame && lastUsed + 1 < frame;
  });
}

}  // namespace vt
