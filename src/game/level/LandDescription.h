#pragma once
// A land template or a hand-made level as read from its text file, before it becomes a
// template object: its header values and its grid of cells.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vt::game {

// A "mover" header line: the 'M' cell at column col, row row (0 = the ground line) slides by
// (dx, dy) cells.
struct MoverPath {
  int col = 0, row = 0;
  Vec2 offset;
  int line = 0;  // where it was given, for messages
};

struct LandDescription {
  std::string file;               // where it was read from, for messages
  std::string name;               // optional display name
  int width = 0;                  // in world units: one grid cell is 1 x 1
  Vec2 safePoint;                 // local point where a revived bird restarts
  std::optional<Vec2> homePoint;  // hand-made levels only: where the home stands
  std::vector<MoverPath> movers;  // one per 'M' cell
  std::vector<std::string> rows;  // top row first; the last row is the ground line

  int height() const { return static_cast<int>(rows.size()); }
  // The character at column x of row y counted from the bottom (0 = the ground line).
  char At(int x, int y) const {
    return rows[rows.size() - 1 - static_cast<size_t>(y)][static_cast<size_t>(x)];
  }
};

}  // namespace vt::game
