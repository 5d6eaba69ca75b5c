#pragma once
// One row of the land grid's legend: a grid character, the kind of cell it stands for and
// everything the game and its tools make of it. The rows are the one place a cell character is
// described: the land files' reader, the land builder and the land sheet with its key all read
// them (assets/lands/README.md describes the same legend for the people who draw lands).
#include <cstdint>
#include <span>

#include "engine/core/Math.h"
#include "game/level/LandCell.h"

namespace vt::game {

struct LandCellRow {
  // How the builder makes a cell of this kind: its object, collider and sprite. Empty cells
  // and egg towers have none (an egg tower is built as a whole figure of its own).
  struct Look {
    const char* name = "";  // the object's name
    const char* tag = "";
    const char* image = "";  // "" draws nothing
    bool trigger = true;     // the collider only reports touches; false: it is solid
    Vec2 inset{};            // how much smaller than its cells the collider is
    float shiftY = 0;        // collider offset inside the cell (spikes sit low or hang high)
    int order = 0;           // the sprite's drawing order
    bool flipY = false;      // the sprite hangs upside down
  };

  char symbol;  // the grid character
  LandCell cell;
  bool solid;        // IsSolid: the bird and the eggs stand on it or run into it
  bool standsAlone;  // each cell is an object of its own; other kinds join runs in a row
  int towerEggs;     // how many eggs an egg tower stacks; 0 for every other kind
  Look look;
  std::uint32_t swatch;  // 0xRRGGBB: the colour the land sheet draws the kind in

  // Every row, in the legend's order; a kind with several characters (the egg towers) lists
  // them one after another, and the first of them stands for the kind.
  static std::span<const LandCellRow> All();
  // The row of grid character c; null for a character outside the legend.
  static const LandCellRow* Of(char c);
  // The first row of the kind.
  static const LandCellRow& Of(LandCell cell);
};

}  // namespace vt::game
