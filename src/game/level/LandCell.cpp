#include "game/level/LandCell.h"

namespace vt::game {

std::optional<LandCell> CellOf(char c) {
  switch (c) {
    case '.':
      return LandCell::Empty;
    case '=':
      return LandCell::BottomBlock;
    case '#':
      return LandCell::Block;
    case 'H':
      return LandCell::HardBlock;
    case 'T':
      return LandCell::TopBlock;
    case 'C':
      return LandCell::TopCover;
    case '^':
      return LandCell::Spike;
    case 'v':
      return LandCell::HangingSpike;
    case 'E':
      return LandCell::Eagle;
    case 'P':
      return LandCell::Perfect;
    case '!':
      return LandCell::PauseBlock;
    case '*':
      return LandCell::Star;
    case 'O':
      return LandCell::Owl;
    case 'M':
      return LandCell::Mover;
    case '2':
    case '3':
    case '4':
      return LandCell::EggTower;
    default:
      return std::nullopt;
  }
}

int TowerEggCount(char c) { return c >= '2' && c <= '4' ? c - '0' : 0; }

bool IsSolid(LandCell cell) {
  switch (cell) {
    case LandCell::BottomBlock:
    case LandCell::Block:
    case LandCell::HardBlock:
    case LandCell::TopBlock:
    case LandCell::TopCover:
      return true;
    default:
      return false;
  }
}

}  // namespace vt::game
