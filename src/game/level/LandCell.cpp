#include "game/level/LandCell.h"

#include <iterator>

#include "game/core/Tags.h"
#include "game/level/LandBuilder.h"
#include "game/level/LandCellRow.h"

namespace vt::game {
namespace {

using Look = LandCellRow::Look;
using C = LandCell;

// symbol, kind, solid, stands alone, tower eggs, look, sheet colour.
const LandCellRow kRows[] = {
    // sky
    {'.', C::Empty, false, false, 0, Look{}, 0x96C8F0},
    // ground and earth: grass on top wherever the sky is open above it
    {'=', C::BottomBlock, true, false, 0,
     Look{tags::kBottomBlock, tags::kBottomBlock, LandBuilder::kEarthImage, false}, 0x8C5A2D},
    // grass block, the top of an earth wall; breaks in fever
    {'#', C::Block, true, false, 0, Look{tags::kBlock, tags::kBlock, "blocks/block0", false},
     0x3CAA3C},
    // hard block: never breaks, kills even in fever
    {'H', C::HardBlock, true, false, 0,
     Look{tags::kHardBlock, tags::kHardBlock, "blocks/hard0", false}, 0x55555F},
    // ceiling
    {'T', C::TopBlock, true, false, 0, Look{tags::kTopBlock, tags::kTopBlock, "blocks/top0", false},
     0x6E3C96},
    // the cover on a ceiling
    {'C', C::TopCover, true, false, 0,
     Look{tags::kTopCover, tags::kTopCover, "blocks/cover0", false}, 0xC391E1},
    // spike standing on the cell below: a trigger in the lower half of the cell
    {'^', C::Spike, false, false, 0,
     Look{tags::kSpike, tags::kSpike, "hazards/spike", true, {0.2f, 0.5f}, -0.25f, 1}, 0xE11E1E},
    // spike hanging from the cell above: the upper half, the sprite upside down
    {'v', C::HangingSpike, false, false, 0,
     Look{tags::kSpike, tags::kSpike, "hazards/spike", true, {0.2f, 0.5f}, 0.25f, 1, true},
     0xFF9100},
    // eagle hovering in its cell
    {'E', C::Eagle, false, true, 0,
     Look{tags::kEagle, tags::kEagle, "hazards/eagle", true, {0.1f, 0.4f}, 0, 2}, 0xF5DC00},
    // perfect marker, usually just above a wall's first column
    {'P', C::Perfect, false, true, 0,
     Look{tags::kPerfect, tags::kPerfect, "markers/perfect", true, {0.5f, 0}, 0, 2}, 0x00BEBE},
    // pause strip: the cells stacked in a column make one strip with a hidden hint
    {'!', C::PauseBlock, false, false, 0,
     Look{names::kPauseBlock, "Untagged", "", true, {0.5f, 0}, 0, 2}, 0xFA5AC8},
    // star pickup: one coin
    {'*', C::Star, false, true, 0, Look{"Star", tags::kStar, "ui/coin", true, {0.2f, 0.2f}, 0, 2},
     0xFFFAAA},
    // owl: flies level towards the bird at a random height from 1 to 4
    {'O', C::Owl, false, true, 0,
     Look{"Owl", tags::kEagle, "hazards/owl", true, {0.1f, 0.4f}, 0, 2}, 0xC87828},
    // moving block: slides to the target of its "mover" header line; solid, but not counted
    // as solid ground because it does not stay put
    {'M', C::Mover, false, true, 0,
     Look{"MovingBlock", tags::kBlock, "blocks/block0", false, {}, 0, 1}, 0x146E5A},
    // egg towers that stack 2, 3 or 4 eggs as the bird comes near
    {'2', C::EggTower, false, true, 2, Look{}, 0xEB78AA},
    {'3', C::EggTower, false, true, 3, Look{}, 0xEB78AA},
    {'4', C::EggTower, false, true, 4, Look{}, 0xEB78AA},
};

}  // namespace

std::span<const LandCellRow> LandCellRow::All() { return kRows; }

const LandCellRow* LandCellRow::Of(char c) {
  for (const LandCellRow& row : kRows)
    if (row.symbol == c) return &row;
  return nullptr;
}

const LandCellRow& LandCellRow::Of(LandCell cell) {
  for (const LandCellRow& row : kRows)
    if (row.cell == cell) return row;
  return kRows[0];
}

std::optional<LandCell> CellOf(char c) {
  const LandCellRow* row = LandCellRow::Of(c);
  return row ? std::optional<LandCell>(row->cell) : std::nullopt;
}

int TowerEggCount(char c) {
  const LandCellRow* row = LandCellRow::Of(c);
  return row ? row->towerEggs : 0;
}

bool IsSolid(LandCell cell) { return LandCellRow::Of(cell).solid; }

}  // namespace vt::game
