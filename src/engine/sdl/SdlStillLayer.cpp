#include "engine/sdl/SdlStillLayer.h"

namespace vt {

bool SdlStillLayer::Same(const DrawItem& a, const DrawItem& b) {
  if (a.kind != b.kind || a.image != b.image || a.color != b.color) return false;
  switch (a.kind) {
    case DrawItem::Kind::Quad:
      return a.center == b.center && a.size == b.size && a.rotation == b.rotation &&
             a.flipX == b.flipX && a.flipY == b.flipY && a.uv == b.uv;
    case DrawItem::Kind::Mesh:
      return a.vertices == b.vertices;
    case DrawItem::Kind::Text:
      return a.lines == b.lines && a.font == b.font && a.fontPixels == b.fontPixels &&
             a.align == b.align && a.box == b.box;
  }
  return false;
}

size_t SdlStillLayer::Reuse(const DrawList& list, int width, int height) {
  if (!texture_) return 0;
  bool same = width == width_ && height == height_ && list.background == background_ &&
              list.items.size() >= items_ && last_.items.size() >= items_;
  for (size_t i = 0; same && i < items_; ++i) same = Same(list.items[i], last_.items[i]);
  if (same) return items_;
  Release();
  return 0;
}

size_t SdlStillLayer::StillItems(const DrawList& list) const {
  if (list.background != last_.background) return 0;
  size_t n = 0;
  while (n < list.items.size() && n < last_.items.size() && Same(list.items[n], last_.items[n]))
    ++n;
  return n >= kMinItems ? n : 0;
}

bool SdlStillLayer::Begin(size_t items, int width, int height, Color background) {
  Release();
  texture_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!texture_) return false;
  if (SDL_SetRenderTarget(renderer_, texture_) != 0) {
    Release();
    return false;
  }
  items_ = items;
  width_ = width;
  height_ = height;
  background_ = background;
  return true;
}

void SdlStillLayer::End() {
  SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlStillLayer::Draw() {
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void SdlStillLayer::Remember(const DrawList& list) {
  last_.background = list.background;
  last_.items = list.items;
}

void SdlStillLayer::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  items_ = 0;
}

}  // namespace vt
