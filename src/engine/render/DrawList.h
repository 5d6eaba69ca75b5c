#pragma once
// A frame's drawing: the camera's background, then the items in drawing order.
#include <vector>

#include "engine/render/DrawItem.h"

namespace vt {

struct DrawList {
  Color background = Color::Black();
  std::vector<DrawItem> items;

  void Clear() { items.clear(); }
};

}  // namespace vt
