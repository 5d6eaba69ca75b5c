// The land grid's legend: one row per character, every kind reachable, and the same characters
// as the legend the people who draw lands read.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "engine/core/TextFile.h"
#include "game/level/LandCell.h"
#include "game/level/LandCellRow.h"
#include "platform/device/AssetDir.h"

namespace vt::game {
namespace {

// A set insert reports false for a character already seen, so a doubled row shows there. Comparing
// addresses, not values, proves that the lookups hand back the table's own row and not an equal
// copy.
TEST(LandCellTest, EachCharacterHasOneRowAndEachKindItsFirstRow) {
  std::set<char> symbols;
  std::set<LandCell> kinds;
  for (const LandCellRow& row : LandCellRow::All()) {
    EXPECT_TRUE(symbols.insert(row.symbol).second) << "'" << row.symbol << "' twice";
    EXPECT_EQ(LandCellRow::Of(row.symbol), &row) << row.symbol;
    EXPECT_EQ(CellOf(row.symbol), row.cell) << row.symbol;
    // Several characters may share a kind, so the lookup by kind is compared only at the first row
    // in table order that carries it; later rows of the same kind skip the check.
    if (kinds.insert(row.cell).second) {
      EXPECT_EQ(&LandCellRow::Of(row.cell), &row) << row.symbol;
    }
  }
  // Every kind from the first to the last of the enum has a character.
  for (int k = static_cast<int>(LandCell::Empty); k <= static_cast<int>(LandCell::EggTower); ++k)
    EXPECT_TRUE(kinds.count(static_cast<LandCell>(k))) << "kind " << k << " has no character";
  // Characters outside the legend give null, an empty cell and zero eggs. '1' and '5' sit just
  // outside the tower digits '2' to '4', so a loose digit range would show here.
  for (char c : {'x', ' ', '1', '5', '\0', '~'}) {
    EXPECT_EQ(LandCellRow::Of(c), nullptr) << int(c);
    EXPECT_FALSE(CellOf(c)) << int(c);
    EXPECT_EQ(TowerEggCount(c), 0) << int(c);
  }
}

TEST(LandCellTest, RowsSayWhatTheGameMakesOfEachKind) {
  struct Case {
    char symbol;
    bool solid, standsAlone;
    int towerEggs;
  } cases[] = {
      {'.', false, false, 0}, {'=', true, false, 0}, {'#', true, false, 0},  {'H', true, false, 0},
      {'T', true, false, 0},  {'C', true, false, 0}, {'^', false, false, 0}, {'v', false, false, 0},
      {'E', false, true, 0},  {'P', false, true, 0}, {'!', false, false, 0}, {'*', false, true, 0},
      {'O', false, true, 0},  {'M', false, true, 0}, {'2', false, true, 2},  {'3', false, true, 3},
      {'4', false, true, 4},
  };
  // With 17 distinct characters looked up below, an equal size means that no row of the table goes
  // untested.
  EXPECT_EQ(LandCellRow::All().size(), std::size(cases));
  for (const Case& c : cases) {
    const LandCellRow* row = LandCellRow::Of(c.symbol);
    // This stops the test before the row is dereferenced.
    ASSERT_NE(row, nullptr) << c.symbol;
    EXPECT_EQ(IsSolid(row->cell), c.solid) << c.symbol;
    EXPECT_EQ(row->standsAlone, c.standsAlone) << c.symbol;
    EXPECT_EQ(TowerEggCount(c.symbol), c.towerEggs) << c.symbol;
  }
  EXPECT_TRUE(LandCellRow::Of('v')->look.flipY);
  EXPECT_FALSE(LandCellRow::Of('^')->look.flipY);
}

// The README's legend table names each character in backticks at the start of a row.
TEST(LandCellTest, TheLandsReadmeListsExactlyTheLegendsCharacters) {
  std::string error;
  auto readme = ReadTextFile(AssetDir::Root() + "/lands/README.md", 1024 * 1024, &error);
  ASSERT_TRUE(readme) << error;
  // Reading starts at the heading, so tables above it don't count.
  const size_t start = readme->find("## Legend");
  ASSERT_NE(start, std::string::npos);
  std::set<char> listed;
  std::istringstream lines(readme->substr(start));
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("| `")) continue;
    // The cell's text runs from column 2 to the next " |". For the row "| `2` `3` `4` |" that is
    // found at 13, so 11 characters are taken.
    const std::string first = line.substr(2, line.find(" |", 2) - 2);  // "`2` `3` `4`"
    std::istringstream words(first);
    for (std::string word; words >> word;)
      if (word.size() == 3 && word.front() == '`' && word.back() == '`') listed.insert(word[1]);
  }
  std::set<char> symbols;
  for (const LandCellRow& row : LandCellRow::All()) symbols.insert(row.symbol);
  // Equal sets fail both ways: a character the README leaves out, and one it lists that the game
  // lacks.
  EXPECT_EQ(listed, symbols);
}

}  // namespace
}  // namespace vt::game
