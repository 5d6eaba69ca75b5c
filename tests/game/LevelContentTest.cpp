// The shipped land templates and hand-made levels: every file parses and builds, and every
// piece keeps the rules that make it clearable, with the easy list gentler than the hard one.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"
#include "game/level/HMLevelBehaviour.h"
#include "game/level/LandBehaviour2.h"
#include "game/level/LandBuilder.h"
#include "game/level/LandCell.h"
#include "game/level/LandTemplateFile.h"
#include "game/level/LevelHandler2.h"
#include "platform/device/AssetDir.h"

namespace vt::game {
namespace {

using Kind = LandTemplateFile::Kind;

std::vector<LandDescription> Load(const char* folder, Kind kind) {
  std::vector<LandDescription> out;
  std::string error = LandTemplateFile::LoadSet(AssetDir::Root() + "/" + folder, kind, out);
  EXPECT_EQ(error, "");
  return out;
}

// Height of the wall standing on the ground line at column x (0 on flat ground).
int Surface(const LandDescription& d, int x) {
  int y = 1;
  while (y < d.height() && IsSolid(*CellOf(d.At(x, y)))) ++y;
  return y - 1;
}

// The height the bird must clear at column x: the wall and a spike or the eggs of an egg tower
// on top of it (the tower's figure, on its eggs, is harmless).
int Need(const LandDescription& d, int x) {
  int s = Surface(d, x);
  if (s + 1 >= d.height()) return s;
  char above = d.At(x, s + 1);
  return above == '^' ? s + 1 : s + TowerEggCount(above);
}

bool HasTower(const LandDescription& d) {
  for (const auto& r : d.rows)
    for (char c : r)
      if (TowerEggCount(c) > 0) return true;
  return false;
}

bool HasCell(const LandDescription& d, char c) {
  return std::any_of(d.rows.begin(), d.rows.end(),
                     [c](const std::string& r) { return r.find(c) != std::string::npos; });
}

int CountCells(const LandDescription& d, char c) {
  int n = 0;
  for (const auto& r : d.rows) n += static_cast<int>(std::count(r.begin(), r.end(), c));
  return n;
}

bool IsFlatColumn(const LandDescription& d, int x) {
  for (int y = 1; y < d.height(); ++y)
    if (d.At(x, y) != '.') return false;
  return true;
}

// Lowest clearance between a ceiling and the wall or ground below it (a big number without one).
int CeilingClearance(const LandDescription& d, int x) {
  int s = Surface(d, x);
  for (int y = s + 1; y < d.height(); ++y)
    if (d.At(x, y) == 'T' || d.At(x, y) == 'C') return y - 1 - s;
  return 1000;
}

// A content message naming the file and the column.
std::string ColumnError(const LandDescription& d, int x, const std::string& what) {
  return d.file + ": column " + std::to_string(x) + ": " + what;
}

bool HasGround(const LandDescription& d, int x) { return IsSolid(*CellOf(d.At(x, 0))); }

// Gaps in the ground line: the bird crosses one by laying eggs on the way, riding each falling
// egg for a moment. At most kWidestGap wide, open sky above (stars aside), flat ground on both
// sides to take off from and land on.
constexpr int kWidestGap = 5, kGapShore = 3;

bool IsFlatGround(const LandDescription& d, int x) {
  return x >= 0 && x < d.width && HasGround(d, x) && IsFlatColumn(d, x);
}

// An egg tower stands on the ground or a wall, with open sky above it for the figure to rise
// into and the bird to pass over.
std::string TowerRule(const LandDescription& d) {
  for (int x = 0; x < d.width; ++x)
    for (int y = 0; y < d.height(); ++y) {
      int eggs = TowerEggCount(d.At(x, y));
      if (eggs == 0) continue;
      if (y == 0 || !IsSolid(*CellOf(d.At(x, y - 1))))
        return ColumnError(d, x, "an egg tower stands on the ground or a wall");
      for (int above = y + 1; above < d.height(); ++above)
        if (d.At(x, above) != '.' && d.At(x, above) != '*')
          return ColumnError(d, x, "an egg tower needs open sky above it");
      if (y + eggs + 2 > d.height())
        return ColumnError(d, x, "an egg tower needs rows above it for its eggs and the bird");
    }
  return "";
}

std::string GapRule(const LandDescription& d) {
  for (int x = 0; x < d.width;) {
    if (HasGround(d, x)) {
      ++x;
      continue;
    }
    int end = x;
    while (end < d.width && !HasGround(d, end)) ++end;
    if (end - x > kWidestGap)
      return ColumnError(d, x, "a gap wider than " + std::to_string(kWidestGap));
    for (int c = x; c < end; ++c)
      for (int y = 1; y < d.height(); ++y)
        if (d.At(c, y) != '.' && d.At(c, y) != '*')
          return ColumnError(d, c, "something above a gap");
    for (int k = 1; k <= kGapShore; ++k)
      if (!IsFlatGround(d, x - k) || !IsFlatGround(d, end - 1 + k))
        return ColumnError(
            d, x,
            "a gap needs " + std::to_string(kGapShore) + " flat cells of ground on each side");
    x = end;
  }
  return "";
}

bool HasGap(const LandDescription& d) {
  for (int x = 0; x < d.width; ++x)
    if (!HasGround(d, x)) return true;
  return false;
}

// Flat cells a climb needs before it. One unit of run per unit of climb, and one to spare, at
// the start speed; two perfect markers speed the bird up by a quarter, so a climb of 3 and more
// gets a quarter more. Fever is faster still (by nearly a half) and breaks grass walls but not
// hard blocks, so a climb of hard blocks gets nearly half as much again.
int RunUpFor(int rise, bool hardBlocks) {
  if (rise < 3) return rise + 1;
  const int stretch = hardBlocks ? 145 : 125;  // percent of the climb
  return (rise * stretch + 99) / 100 + 1;
}

bool IsHardColumn(const LandDescription& d, int x) {
  for (int y = 0; y < d.height(); ++y)
    if (d.At(x, y) == 'H') return true;
  return false;
}

// A wall cell with nothing solid under it: a wall the bird could run under by mistake.
bool StandsOnNothing(const LandDescription& d, int x, int y) {
  char c = d.At(x, y);
  bool wall = c == '=' || c == '#' || c == 'H';
  return wall && !IsSolid(*CellOf(d.At(x, y - 1)));
}

// The rules every shipped piece keeps; the message names the file and the column.
std::string Clearable(const LandDescription& d) {
  if (d.width < 4) return d.file + ": narrower than 4";
  for (int x : {0, 1, d.width - 2, d.width - 1})
    if (!IsFlatColumn(d, x))
      return ColumnError(d, x, "the first and last two columns must be flat ground");
  for (int x = 0; x < d.width; ++x) {
    if (Surface(d, x) > 6) return ColumnError(d, x, "a wall taller than 6");
    if (CeilingClearance(d, x) < 2)
      return ColumnError(d, x, "a ceiling less than 2 above what is below it");
    if (x == 0) continue;
    int rise = Need(d, x) - Need(d, x - 1);
    if (rise <= 0) continue;
    const int runUp = RunUpFor(rise, IsHardColumn(d, x));
    for (int k = 1; k <= runUp; ++k)
      if (x - k < 0 || Surface(d, x - k) != Surface(d, x - 1) ||
          Need(d, x - k) != Surface(d, x - k) || !HasGround(d, x - k))
        return ColumnError(d, x,
                           "a climb of " + std::to_string(rise) + " needs " +
                               std::to_string(runUp) + " flat cells of run-up");
  }
  for (int y = 2; y < d.height(); ++y)
    for (int x = 0; x < d.width; ++x)
      if (StandsOnNothing(d, x, y))
        return ColumnError(d, x,
                           "a block standing on nothing (only ceilings and moving blocks float)");
  if (std::string gaps = GapRule(d); !gaps.empty()) return gaps;
  if (std::string towers = TowerRule(d); !towers.empty()) return towers;
  int safeColumn = static_cast<int>(d.safePoint.x);
  if (d.safePoint.y != 0.5f || Surface(d, safeColumn) != 0)
    return d.file + ": the safe point is not on the ground";
  return "";
}

int MaxNeed(const LandDescription& d) {
  int most = 0;
  for (int x = 0; x < d.width; ++x) most = std::max(most, Need(d, x));
  return most;
}

bool HasCeilingOverWall(const LandDescription& d) {
  for (int x = 0; x < d.width; ++x)
    if (Surface(d, x) > 0 && CeilingClearance(d, x) < 1000) return true;
  return false;
}

bool IsEasy(int index) {
  return std::find(std::begin(LevelHandler2::kEasyLands), std::end(LevelHandler2::kEasyLands),
                   index) != std::end(LevelHandler2::kEasyLands);
}

TEST(LevelContentTest, EveryShippedPieceParsesBuildsAndIsClearable) {
  auto lands = Load("lands", Kind::Land);
  auto levels = Load("levels", Kind::HandMadeLevel);
  ASSERT_GE(lands.size(), 82u);
  ASSERT_GE(levels.size(), 5u);
  Engine engine;
  engine.RegisterScene("Build", [](Scene&) {});
  engine.LoadSceneNow("Build");
  Scene& scene = *engine.activeScene();
  for (size_t i = 0; i < lands.size(); ++i) {
    EXPECT_EQ(Clearable(lands[i]), "");
    GameObject& t = LandBuilder::BuildLand(scene, lands[i], "Land" + std::to_string(i));
    EXPECT_EQ(t.GetComponent<LandBehaviour2>()->landwidth, static_cast<float>(lands[i].width))
        << lands[i].file;
    EXPECT_LE(t.childCount(), 60) << lands[i].file;
  }
  for (const auto& level : levels) {
    EXPECT_EQ(Clearable(level), "");
    EXPECT_EQ(level.homePoint, (Vec2{static_cast<float>(level.width), 0}))
        << level.file << ": home at the end";
    GameObject& t = LandBuilder::BuildLevel(scene, level, "Level");
    EXPECT_NE(t.GetComponent<HMLevelBehaviour>(), nullptr);
  }
  EXPECT_TRUE(HasCell(levels[0], '!')) << "level 1 shows the hold-to-climb hint";
}

TEST(LevelContentTest, EasyPiecesAreGentleAndHardPiecesDemanding) {
  auto lands = Load("lands", Kind::Land);
  ASSERT_GE(lands.size(), 82u);
  for (int i = 0; i < static_cast<int>(lands.size()); ++i) {
    const LandDescription& d = lands[static_cast<size_t>(i)];
    if (i >= 1 && i <= 5 && !IsEasy(i)) {
      EXPECT_LE(MaxNeed(d), 1) << d.file << ": fillers stay simple";
      EXPECT_FALSE(HasGap(d)) << d.file;
    } else if (IsEasy(i)) {
      EXPECT_LE(MaxNeed(d), 3) << d.file;
      EXPECT_FALSE(HasCell(d, 'E') || HasCell(d, 'H')) << d.file;
      EXPECT_FALSE(HasCell(d, 'O') || HasCell(d, 'M')) << d.file << ": owls and movers are hard";
      EXPECT_FALSE(HasGap(d)) << d.file << ": gaps are hard";
      EXPECT_FALSE(HasTower(d)) << d.file << ": egg towers are hard";
      EXPECT_LE(CountCells(d, '^'), 1) << d.file;
    } else {
      bool demanding = MaxNeed(d) >= 4 || HasCell(d, 'E') || HasCell(d, 'H') || HasCell(d, 'O') ||
                       HasCell(d, 'M') || HasGap(d) || HasTower(d) || CountCells(d, '^') >= 2 ||
                       HasCeilingOverWall(d);
      EXPECT_TRUE(demanding) << d.file;
    }
  }
}

}  // namespace
}  // namespace vt::game
