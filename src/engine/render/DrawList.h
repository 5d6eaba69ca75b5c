#pragma once
// A frame's drawing: the camera's background, then the items in drawing order; the first
// `backdrop` of them are the world's backdrop (its sprites of a negative order), which a
// window wider than the canvas also shows, dimmed, in the bars beside it.
#include <vector>

#include "engine/render/DrawItem.h"

namespace vt {

struct DrawList {
  Color background = Color::Black();
  std::vector<DrawItem> items;
  size_t backdrop = 0;

  void Clear() {
    items.clear();
    backdrop = 0;
  }
};

}  // namespace vt
