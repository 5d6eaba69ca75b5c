#include "engine/sdl/SdlStillLayer.h"

namespace vt {
namespace {

bool SameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameVec(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

}  // namespace

bool SdlStillLayer::Same(const DrawItem& a, const DrawItem& b) {
  if (a.kind != b.kind || a.image != b.image || !SameColor(a.color, b.color)) return false;
  switch (a.kind) {
    case DrawItem::Kind::Quad:
      return SameVec(a.center, b.center) && SameVec(a.size, b.size) && a.rotation == b.rotation &&
             a.flipX == b.flipX && a.flipY == b.flipY && SameRect(a.uv, b.uv);
    case DrawItem::Kind::Mesh:
      if (a.vertices.size() != b.vertices.size()) return false;
      for (size_t i = 0; i < a.vertices.size(); ++i) {
        const DrawVertex &u = a.vertices[i], &v = b.vertices[i];
        if (!SameVec(u.position, v.position) || !SameVec(u.uv, v.uv) || !SameColor(u.color, v.color))
          return false;
      }
      return true;
    case DrawItem::Kind::Text:
      return a.lines == b.lines && a.font == b.font && a.fontPixels == b.fontPixels &&
             a.align == b.align && SameRect(a.box, b.box);
  }
  return false;
}

size_t SdlStillLayer::Reuse(const DrawList& list, int width, int height) {
  if (!texture_) return 0;
  bool same = width == width_ && height == height_ && SameColor(list.background, background_) &&
              list.items.size() >= items_ && last_.items.size() >= items_;
  for (size_t i = 0; same && i < items_; ++i) same = Same(list.items[i], last_.items[i]);
  if (same) return items_;
  Release();
  return 0;
}

size_t SdlStillLayer::StillItems(const DrawList& list) const {
  if (!SameColor(list.background, last_.background)) return 0;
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
