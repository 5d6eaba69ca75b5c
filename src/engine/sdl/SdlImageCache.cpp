#include "engine/sdl/SdlImageCache.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/ImageAssets.h"
#include "platform/Log.h"

namespace vt {
namespace {
constexpr uint64_t kKeepFrames = 600;  // ten seconds at 60 frames a second
constexpr int kMaxRaster = 4096;

// Scales rounded up to steps of 2^(1/4).
float StepUp(float scale) { return std::exp2(std::ceil(std::log2(scale) * 4) / 4); }
}  // namespace

SdlImageCache::~SdlImageCache() {
  for (auto& [key, e] : textures_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

SDL_Texture* SdlImageCache::Missing(const std::string& name, const std::string& why) {
  if (missing_.insert(name).second) Log("image \"" + name + "\": " + why);
  return nullptr;
}

SDL_Texture* SdlImageCache::Load(const std::string& name, const std::string& path, int width,
                                 int height) {
  SDL_Surface* surface = nullptr;
  if (path.ends_with(".svg")) {
    if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
      surface = IMG_LoadSizedSVG_RW(rw, width, height);
      SDL_RWclose(rw);
    }
  } else {
    surface = IMG_Load(path.c_str());
  }
  if (!surface) return Missing(name, std::string("cannot be read: ") + IMG_GetError());
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!texture) return Missing(name, std::string("no texture: ") + SDL_GetError());
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

const SdlImageCache::Source* SdlImageCache::SourceOf(const std::string& name) {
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

SDL_Texture* SdlImageCache::Get(const std::string& name, float width, float height) {
  const Source* src = SourceOf(name);
  if (!src) return nullptr;
  std::string key = name;
  int rw = 0, rh = 0;
  if (src->path.ends_with(".svg")) {
    Vec2 native = src->nativeSize;
    float scale = StepUp(std::max({width / native.x, height / native.y, 1e-3f}));
    rw = std::clamp(static_cast<int>(std::ceil(native.x * scale)), 1, kMaxRaster);
    rh = std::clamp(static_cast<int>(std::ceil(native.y * scale)), 1, kMaxRaster);
    key += "@" + std::to_string(rw) + "x" + std::to_string(rh);
  }
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    SDL_Texture* texture = Load(name, src->path, rw, rh);
    if (!texture) return nullptr;
    it = textures_.emplace(key, Entry{texture, frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void SdlImageCache::EndFrame() {
  ++frame_;
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vt
