#pragma once
// What later opaque quads hide, for a renderer in software, where every pixel drawn costs: an
// item wholly behind opaque art drawn after it in the same frame (the stars behind a shop's
// panel) is not drawn, and one whose top or bottom band (or left or right) is hidden is drawn
// clipped to the rest (a sky whose lower part is always behind the ground strip).
//
// Use, for a run of items drawn back to front: Clear(), then Add() each item in drawing order
// with the window pixels it may touch and, for an opaque one, the pixels it surely covers;
// Solve(); then Hidden(i) tells to skip item i, and Visible(i) what is left of it to draw.
#include <cstddef>
#include <vector>

namespace vt {

class SdlOcclusion {
 public:
  // Whole window pixels [x0, x1) x [y0, y1); empty when x0 >= x1 or y0 >= y1.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    long long area() const { return empty() ? 0 : 1LL * (x1 - x0) * (y1 - y0); }
    bool operator==(const Box&) const = default;
  };
  // Covers smaller than this many pixels are not looked at: they rarely hide enough to pay
  // for comparing every item with them.
  static constexpr long long kMinCover = 64 * 64;

  void Clear();
  // An item drawn after those added before it. bounds: every pixel it may touch (an empty box:
  // unknown, drawn whole). cover: the pixels it surely paints opaque (empty: none). clippable:
  // it may be drawn through a clip rectangle; otherwise it is either drawn whole or skipped.
  void Add(const Box& bounds, const Box& cover, bool clippable);
  // Works out, from the last item back, what later covers leave of each item.
  void Solve();
  // True when later covers hide all of item i.
  bool Hidden(size_t i) const { return items_[i].hidden; }
  // What is left of item i to draw: its bounds when it is drawn whole, else a smaller box to
  // clip it to.
  const Box& Visible(size_t i) const { return items_[i].visible; }
  bool Clipped(size_t i) const { return !(items_[i].visible == items_[i].bounds); }
  // For a hidden item i: the last of the items whose covers hide or trim it. The items up to
  // that one hide it by themselves.
  size_t HiddenBy(size_t i) const { return items_[i].hiddenBy; }
  size_t size() const { return items_.size(); }

 private:
  struct Item {
    Box bounds, cover, visible;
    bool clippable = false;
    bool hidden = false;
    size_t hiddenBy = 0;
  };
  struct Cover {
    Box box;
    size_t item;
  };
  std::vector<Item> items_;
  std::vector<Cover> covers_;  // those of the items after the one being solved, the last first
};

}  // namespace vt
