/*
 * Solves visibility in one pass from the front item to the back, testing each box against the
 * covers of the items drawn after it. A clippable item is trimmed cover by cover, while others are
 * only tested for being wholly inside one cover. Results stay in the items until the next Clear()
 * or Solve().
 */
#include "engine/sdl/SdlOcclusion.h"

#include <algorithm>

namespace vt {
namespace {

bool Contains(const SdlOcclusion::Box& outer, const SdlOcclusion::Box& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
         outer.y1 >= inner.y1;
}

// What a cover leaves of v when it hides a whole band at one of v's sides; v when it does not.
SdlOcclusion::Box Trimmed(SdlOcclusion::Box v, const SdlOcclusion::Box& c) {
  // For v spanning 0 to 100 both ways, a full-width cover from y 60 to 200 leaves y 0 to 60; one
  // from 40 to 60 leaves v whole, since the rest would not be one box.
  if (c.x0 <= v.x0 && c.x1 >= v.x1) {  // across its whole width
    if (c.y0 <= v.y0 && c.y1 > v.y0)
      v.y0 = std::min(c.y1, v.y1);
    else if (c.y1 >= v.y1 && c.y0 < v.y1)
      v.y1 = std::max(c.y0, v.y0);
  } else if (c.y0 <= v.y0 && c.y1 >= v.y1) {  // across its whole height
    if (c.x0 <= v.x0 && c.x1 > v.x0)
      v.x0 = std::min(c.x1, v.x1);
    else if (c.x1 >= v.x1 && c.x0 < v.x1)
      v.x1 = std::max(c.x0, v.x0);
  }
  return v;
}

}  // namespace

void SdlOcclusion::Clear() {
  items_.clear();
  covers_.clear();
}

void SdlOcclusion::Add(const Box& bounds, const Box& cover, bool clippable) {
  items_.push_back({bounds, cover, bounds, clippable, false, 0});
}

void SdlOcclusion::Solve() {
  covers_.clear();
  for (size_t i = items_.size(); i-- > 0;) {
    Item& item = items_[i];
    item.visible = item.bounds;
    item.hidden = false;
    item.hiddenBy = 0;
    if (!item.bounds.empty()) {
      for (const Cover& c : covers_) {
        const Box before = item.visible;
        if (item.clippable) item.visible = Trimmed(item.visible, c.box);
        if (!(item.visible == before)) item.hiddenBy = std::max(item.hiddenBy, c.item);
        if (item.visible.empty() || Contains(c.box, item.visible)) {
          item.hidden = true;
          item.hiddenBy = std::max(item.hiddenBy, c.item);
          break;
        }
      }
    }
    // Added after the item's own test, so an item never hides itself.
    if (item.cover.area() >= kMinCover) covers_.push_back({item.cover, i});
  }
}

}  // namespace vt
