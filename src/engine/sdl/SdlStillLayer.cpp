/*
 * Compares each frame's draw list with the remembered one to find how much of its start can come
 * from a held texture. Reuse() and StillItems() both rest on Align(), so they must run before
 * Remember() replaces the list they compare with. items_ ties the texture to that list: at zero
 * the texture counts as not held, and Remember() frees it unless Begin() has claimed it again.
 */
#include "engine/sdl/SdlStillLayer.h"

#include <algorithm>

namespace vt {

// A new DrawItem field that affects pixels must be compared here, or the held texture goes on
// showing the old look.
bool SdlStillLayer::Same(const DrawItem& a, const DrawItem& b) {
  if (a.kind != b.kind || a.image != b.image || a.color != b.color) return false;
  switch (a.kind) {
    case DrawItem::Kind::Quad:
      return a.center == b.center && a.size == b.size && a.rotation == b.rotation &&
             a.flipX == b.flipX && a.flipY == b.flipY && a.uv == b.uv;
    case DrawItem::Kind::Mesh: return a.vertices == b.vertices;
    case DrawItem::Kind::Text:
      return a.lines == b.lines && a.font == b.font && a.fontPixels == b.fontPixels &&
             a.align == b.align && a.box == b.box;
  }
  return false;
}

SdlStillLayer::Match SdlStillLayer::Align(const DrawList& list,
                                          std::span<const size_t> hiding) const {
  const std::vector<DrawItem>& now = list.items;
  const std::vector<DrawItem>& last = last_.items;
  auto hiderOf = [](std::span<const size_t> h, size_t i) { return i < h.size() ? h[i] : kShown; };
  Match m;
  if (list.background != last_.background) return m;
  // needNow, needLast: the point must reach past the items hiding what was passed over.
  size_t i = 0, j = 0, needNow = 0, needLast = 0;
  // Say this frame has A, H, B with H hidden by B, and the last had A, B. Passing H sets needNow
  // to 3, so the point after H does not count; matching B reaches 3 and 2, which does. Stopping
  // before B would leave H showing.
  for (;;) {
    if (needNow <= i && needLast <= j) {
      m.now = i;
      m.last = j;
      if (holds() && j == items_ && m.held == 0) m.held = i;
    }
    if (i < now.size() && j < last.size() && Same(now[i], last[j])) {
      ++i;
      ++j;
    } else if (const size_t h = hiderOf(hiding, i); i < now.size() && h != kShown) {
      needNow = std::max(needNow, h + 1);
      ++i;
    } else if (const size_t hl = hiderOf(lastHiding_, j); j < last.size() && hl != kShown) {
      needLast = std::max(needLast, hl + 1);
      ++j;
    } else {
      break;
    }
  }
  return m;
}

size_t SdlStillLayer::Reuse(const DrawList& list, int width, int height,
                            std::span<const size_t> hiding) {
  if (!holds()) return 0;
  const Match m = width == width_ && height == height_ && list.background == background_
                      ? Align(list, hiding)
                      : Match{};
  if (m.held > 0) {
    growing_ = m.now > m.held ? growing_ + 1 : 0;
    if (growing_ < kGrowFrames) {
      // Recounted in this frame's items, as hidden ones may have come or gone: in a match of 3 to
      // 2, a layer of 2 items becomes one of 3.
      items_ = m.held;
      return items_;
    }
  }
  // Kept till the end of the frame: a new layer drawn in this frame reuses it.
  items_ = 0;
  growing_ = 0;
  return 0;
}

size_t SdlStillLayer::StillItems(const DrawList& list, std::span<const size_t> hiding) const {
  const size_t n = Align(list, hiding).now;
  return n >= kMinItems ? n : 0;
}

bool SdlStillLayer::Begin(size_t items, int width, int height, Color background) {
  // A texture of the same size is kept and drawn over, which saves an allocation when Reuse() has
  // just given it up.
  if (texture_ && (width != width_ || height != height_)) Release();
  items_ = 0;
  growing_ = 0;
  if (!texture_)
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

void SdlStillLayer::End() { SDL_SetRenderTarget(renderer_, nullptr); }

void SdlStillLayer::Draw() {
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void SdlStillLayer::Remember(const DrawList& list, std::span<const size_t> hiding) {
  last_.background = list.background;
  last_.items = list.items;
  lastHiding_.assign(hiding.begin(), hiding.end());
  if (!holds()) Release();
}

void SdlStillLayer::Release() {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  items_ = 0;
  growing_ = 0;
}

}  // namespace vt
