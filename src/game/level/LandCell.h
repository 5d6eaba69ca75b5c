#pragma once
// The kinds of cell of the land grid. Which character stands for which kind, and what each
// kind is made of, is the legend in LandCellRow.
#include <optional>
#include <string_view>

namespace vt::game {

enum class LandCell {
  Empty,
  BottomBlock,   // '='  ground and earth
  Block,         // '#'  grass block, breakable in fever
  HardBlock,     // 'H'  never breaks
  TopBlock,      // 'T'  ceiling
  TopCover,      // 'C'  ceiling cover
  Spike,         // '^'  standing spike
  HangingSpike,  // 'v'  spike hanging from above
  Eagle,         // 'E'
  Perfect,       // 'P'  perfect marker
  PauseBlock,    // '!'  pause strip; stacked cells make one strip
  Star,          // '*'  a star pickup: one coin
  Owl,           // 'O'  an owl flying in level towards the bird at a random height 1 to 4
  Mover,         // 'M'  a block that slides to its target (a "mover" header line)
  EggTower,      // '2' to '4'  an egg tower that stacks that many eggs as the bird comes near
};

// These read the legend (LandCellRow::All).

// The kind of a grid character; nothing for a character outside the legend.
std::optional<LandCell> CellOf(char c);
// How many eggs the egg tower of character c stacks (0 for any other character).
int TowerEggCount(char c);
// Walls, ground and ceilings: the cells the bird and the eggs stand on or run into. A mover
// is solid too but does not stay put, so it is not counted here.
bool IsSolid(LandCell cell);

}  // namespace vt::game
