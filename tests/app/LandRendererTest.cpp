// The content sheet: every land and hand-made level drawn cell by cell, and the errors that
// stop it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "DecodedPng.h"
#include "RunVantrel.h"
#include "app/LandRenderer.h"
#include "game/level/LandTemplateFile.h"
#include "platform/device/AssetDir.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;
using game::LandCell;
using R = LandRenderer;

constexpr int S = R::kCellPixels;
// Every fixture piece is this wide, so each picture fills a row of the sheet alone and
// picture n sits below picture n - 1.
constexpr int kWide = 128;
// The label strip, then the filler's two grid rows, then the footing rows below the ground. The
// tests add up such heights to find a picture on the sheet.
constexpr int kFillerPictureHeight = R::kLabelHeight + (2 + R::kFootingRows) * S;

std::string Piece(const std::string& header, const std::vector<std::string>& rows) {
  std::string text =
      "# fixture\nwidth " + std::to_string(rows.back().size()) + "\n" + header + "grid\n";
  for (const auto& row : rows) text += row + "\n";
  return text;
}

// Pads start to kWide characters. A longer start would make the unsigned subtraction wrap round,
// so it must not exceed 128.
std::string Row(const std::string& start, char fill = '.') {
  return start + std::string(kWide - start.size(), fill);
}

// The smallest piece used here: a row of open sky over a row of solid ground, with one safe point.
std::string Filler() { return Piece("safe 1 0.5\n", {Row(""), Row("", '=')}); }

// Land 0 shows every kind of cell and a pit; lands 1 to 81 are flat; level 1 has its home at
// its right end.
struct Fixture {
  // dir must stay the first member, because the paths after it are built from it as the members
  // are initialised in order.
  TempDir dir;
  std::string lands = dir / "lands", levels = dir / "levels", out = dir / "sheet.png";
  Fixture() {
    fs::create_directories(lands);
    fs::create_directories(levels);
    std::string ground = Row("", '=');
    ground[10] = '.';
    Write(lands + "/000.txt", Piece("safe 1 0.5\n", {Row("TCvE"), Row("...#H^P!"), ground}));
    for (int i = 1; i < game::LandTemplateFile::kMinLands; ++i)
      Write(lands + "/" + game::LandTemplateFile::FileName(i), Filler());
    Write(levels + "/001.txt", Piece("safe 2 0.5\nhome 128 0\n", {Row(""), Row("", '=')}));
  }
  // Opening the stream truncates the file, so a test can replace a piece the constructor wrote.
  // The temporary stream is closed at the end of the statement, before the renderer reads the
  // file.
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
  }
  // Runs the renderer in this process and replaces err with all it reported, returning its status.
  int Run(std::string& err) const {
    std::ostringstream errors;
    int status = RunRenderLands(out, lands, levels, errors);
    err = errors.str();
    return status;
  }
};

// The centre of grid cell (column, row from the top) of the picture whose label starts at top.
int CellX(int column) { return R::kGap + (R::kMarginCells + column) * S + S / 2; }
// Rows count downwards from the top of the grid, below the label. Sampling the centre of a cell
// keeps clear of lines drawn along its edges.
int CellY(int top, int row) { return top + R::kLabelHeight + row * S + S / 2; }

TEST(LandRendererTest, EveryCellIsDrawnInItsKindsColourWithGroundAndPoints) {
  Fixture f;
  std::string err;
  ASSERT_EQ(f.Run(err), 0) << err;
  EXPECT_EQ(err, "");
  Decoded png = Decode(f.out);
  // Land 0 has three grid rows where the fillers have two, so its height is worked out separately.
  const int land0Height = R::kLabelHeight + (3 + R::kFootingRows) * S;
  // The lands plus the single level.
  const int pictures = game::LandTemplateFile::kMinLands + 1;
  EXPECT_EQ(png.width, R::kSheetWidth);
  // A gap follows each picture, the last one included, which lets later checks find level 1 by
  // counting up from the bottom. This is an ASSERT because At does not check its bounds, and a
  // shorter picture would be read past its end.
  ASSERT_EQ(png.height, R::kFirstRowY + land0Height + R::kGap +
                            (pictures - 1) * (kFillerPictureHeight + R::kGap));

  const int top = R::kFirstRowY;
  struct Case {
    int column, row;
    LandCell cell;
  } cases[] = {
      {0, 0, LandCell::TopBlock},
      {1, 0, LandCell::TopCover},
      {2, 0, LandCell::HangingSpike},
      {3, 0, LandCell::Eagle},
      {4, 0, LandCell::Empty},
      {3, 1, LandCell::Block},
      {4, 1, LandCell::HardBlock},
      {5, 1, LandCell::Spike},
      {6, 1, LandCell::Perfect},
      {7, 1, LandCell::PauseBlock},
      {0, 2, LandCell::BottomBlock},
      {10, 2, LandCell::Empty},
      {kWide - 1, 2, LandCell::BottomBlock},
  };
  // The cases follow the characters of land 0: "TCvE" in row 0, "#H^P!" from column 3 in row 1,
  // and the ground with its pit at column 10 in row 2.
  for (const Case& c : cases) {
    SCOPED_TRACE("column " + std::to_string(c.column) + " row " + std::to_string(c.row));
    EXPECT_EQ(png.At(CellX(c.column), CellY(top, c.row)), R::ColorOf(c.cell));
  }
  // The top edge of the ground row, two rows below the top of the grid. Heights in the piece files
  // are measured upwards from here.
  const int groundTop = top + R::kLabelHeight + 2 * S;
  EXPECT_EQ(png.At(CellX(0), groundTop), R::kGroundLineColor);
  EXPECT_EQ(png.At(CellX(10), groundTop), R::kGroundLineColor) << "the line crosses a pit";
  // The ground row is one cell deep, so two cells below its top edge lies in the footing.
  EXPECT_EQ(png.At(CellX(0), groundTop + 2 * S), R::kFootingColor);
  EXPECT_EQ(png.At(CellX(10), groundTop + 2 * S), R::ColorOf(LandCell::Empty))
      << "a pit stays open";
  // safe 1 0.5: on the line between columns 0 and 1, half a cell above the ground.
  EXPECT_EQ(png.At(R::kGap + (R::kMarginCells + 1) * S, groundTop - S / 2), R::kSafeColor);

  // Level 1 is the last picture: safe 2 0.5, and the home standing on the ground at x 128.
  const int levelTop = png.height - R::kGap - kFillerPictureHeight;
  // The level has one row of sky, so its ground starts one cell below the label.
  const int levelGround = levelTop + R::kLabelHeight + S;
  EXPECT_EQ(png.At(R::kGap + (R::kMarginCells + 2) * S, levelGround - S / 2), R::kSafeColor);
  // x 128 is the right edge of the grid, not the centre of a column. Two pixels above the ground
  // is inside the marker but clear of the ground line.
  EXPECT_EQ(png.At(R::kGap + (R::kMarginCells + kWide) * S, levelGround - 2), R::kHomeColor);
  EXPECT_EQ(png.At(CellX(0), levelGround + S / 2), R::ColorOf(LandCell::BottomBlock));
}

// A moving block's way: dots from its cell to the outlined cell where it stops.
TEST(LandRendererTest, AMovingBlocksWayAndEndAreDrawn) {
  Fixture f;
  // Land 1: a block in column 20 on the ground that slides 4 cells towards the bird.
  const std::string movingRow = Row(std::string(20, '.') + "M");
  Fixture::Write(f.lands + "/001.txt",
                 Piece("safe 1 0.5\nmover 20 1 -4 0\n", {movingRow, Row("", '=')}));
  std::string err;
  ASSERT_EQ(f.Run(err), 0) << err;
  Decoded png = Decode(f.out);
  // Land 1 is the second picture, so its top is below the whole of land 0 and one gap.
  const int top = R::kFirstRowY + R::kLabelHeight + (3 + R::kFootingRows) * S + R::kGap;
  EXPECT_EQ(png.At(CellX(20), CellY(top, 0)), R::ColorOf(LandCell::Mover));
  // The block moves from column 20 by -4 to column 16, so column 18 is halfway along its way.
  EXPECT_EQ(png.At(CellX(18), CellY(top, 0)), R::kMoverPathColor) << "the way";
  // Half a cell left of the centre is the left edge of column 16, where the outline runs.
  EXPECT_EQ(png.At(CellX(16) - S / 2, CellY(top, 0)), R::kMoverPathColor) << "the end's outline";
  EXPECT_NE(png.At(CellX(15), CellY(top, 0)), R::kMoverPathColor) << "nothing past the end";
}

TEST(LandRendererTest, LabelsTellThePicturesApart) {
  Fixture f;
  std::string err;
  ASSERT_EQ(f.Run(err), 0) << err;
  Decoded png = Decode(f.out);
  // The label strips of L000, L001, L002 and H1, read as rows of pixels.
  auto strip = [&](int top) {
    std::vector<std::uint8_t> pixels;
    for (int y = top; y < top + R::kLabelHeight; ++y)
      for (int x = 0; x < 80; ++x) {
        // Only the leftmost 80 pixels of the label strip are compared, as raw colour values.
        R::Rgb c = png.At(x, y);
        pixels.insert(pixels.end(), {c.r, c.g, c.b});
      }
    return pixels;
  };
  const int land0Height = R::kLabelHeight + (3 + R::kFootingRows) * S;
  const int land1Top = R::kFirstRowY + land0Height + R::kGap;
  // A set keeps equal strips once, so two pictures with the same label would bring the count below
  // 4. Land 2 is one filler picture and a gap below land 1.
  std::set<std::vector<std::uint8_t>> strips = {strip(R::kFirstRowY), strip(land1Top),
                                                strip(land1Top + kFillerPictureHeight + R::kGap),
                                                strip(png.height - R::kGap - kFillerPictureHeight)};
  EXPECT_EQ(strips.size(), 4u);
}

// Colours are collected in a set, so any two that match collapse into one and the count falls
// short of 14 kinds plus 5 markers. A new kind must be added to the list by hand to be covered.
TEST(LandRendererTest, KindsAndMarkersHaveColoursOfTheirOwn) {
  std::set<std::tuple<int, int, int>> colours;
  auto add = [&](R::Rgb c) { colours.insert({c.r, c.g, c.b}); };
  const LandCell kinds[] = {LandCell::Empty,     LandCell::BottomBlock,  LandCell::Block,
                            LandCell::HardBlock, LandCell::TopBlock,     LandCell::TopCover,
                            LandCell::Spike,     LandCell::HangingSpike, LandCell::Eagle,
                            LandCell::Perfect,   LandCell::PauseBlock,   LandCell::Star,
                            LandCell::Owl,       LandCell::Mover};
  for (LandCell k : kinds) add(R::ColorOf(k));
  for (R::Rgb c :
       {R::kSafeColor, R::kHomeColor, R::kGroundLineColor, R::kFootingColor, R::kMoverPathColor})
    add(c);
  EXPECT_EQ(colours.size(), std::size(kinds) + 5);
}

TEST(LandRendererTest, ContentOrOutputErrorsAreStatusTwoWithTheReasonAndWriteNothing) {
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers. Each one damages a
    // single thing in an otherwise valid fixture.
    void (*spoil)(Fixture&);
    std::string mentions;
  } cases[] = {
      {"bad cell",
       [](Fixture& f) {
         Fixture::Write(f.lands + "/005.txt", Piece("safe 1 0.5\n", {Row("..x"), Row("", '=')}));
       },
       "005.txt:5: unknown cell 'x' at column 3"},
      {"level without home", [](Fixture& f) { Fixture::Write(f.levels + "/001.txt", Filler()); },
       "001.txt:0: missing 'home'"},
      {"gap in the lands", [](Fixture& f) { fs::remove(f.lands + "/040.txt"); },
       "041.txt:0: not in the numbered"},
      {"no levels folder", [](Fixture& f) { fs::remove_all(f.levels); }, "no such folder"},
      {"unwritable output", [](Fixture& f) { f.out = f.dir / "missing/sheet.png"; },
       "cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps one case's damage out of the next.
    Fixture f;
    c.spoil(f);
    std::string err;
    EXPECT_EQ(f.Run(err), 2);
    EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    // Exactly one line is reported, so the run stops at the first problem instead of listing what
    // follows from it.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // A failed run must not leave a sheet behind, not even a partial one.
    EXPECT_FALSE(fs::exists(f.out));
  }
}

TEST(LandRendererTest, ASheetTooLargeToDrawIsRefused) {
  Fixture f;
  // Each land stays within the row limit, counting the ground row added below, so no single file
  // is at fault and the refusal comes from the size of all the pictures together.
  std::vector<std::string> rows(game::LandTemplateFile::kMaxRows - 1, std::string(400, '.'));
  rows.push_back(std::string(400, '='));
  for (int i = 0; i < game::LandTemplateFile::kMinLands; ++i)
    Fixture::Write(f.lands + "/" + game::LandTemplateFile::FileName(i),
                   Piece("safe 1 0.5\n", rows));
  std::string err;
  EXPECT_EQ(f.Run(err), 2);
  EXPECT_NE(err.find("the sheet would be"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(f.out));
}

TEST(LandRendererTest, APointOutsideItsPictureIsNotedAndDrawnAtTheEdge) {
  Fixture f;
  // A home high in the sky is a point the level may hold (up to the tallest grid's top) that
  // this two-row picture does not reach.
  Fixture::Write(f.levels + "/001.txt",
                 Piece("safe 1 0.5\nhome 128 30\n", {Row(""), Row("", '=')}));
  std::string err;
  // A point outside the picture is only a note: the status stays 0 and the sheet is still written.
  ASSERT_EQ(f.Run(err), 0) << err;
  // The two-row picture has one row above the ground, so its top is at height 1 and the home at
  // height 30 is drawn at 1.00, with its x unchanged.
  EXPECT_NE(
      err.find(
          "001.txt: the home point lies outside the picture; drawn at its edge at (128.00, 1.00)"),
      std::string::npos)
      << err;
  Decoded png = Decode(f.out);
  const int levelTop = png.height - R::kGap - kFillerPictureHeight + R::kLabelHeight;
  // Here levelTop already includes the label and is the top of the grid. The marker stands on the
  // clamped point, so two pixels higher falls in the label strip.
  EXPECT_EQ(png.At(R::kGap + (R::kMarginCells + kWide) * S, levelTop - 2), R::kHomeColor);
}

TEST(LandRendererTest, TheShippedContentRendersWithoutNotes) {
  TempDir dir;
  std::ostringstream err;
  const std::string assets = AssetDir::Root();
  EXPECT_EQ(RunRenderLands(dir / "lands.png", assets + "/lands", assets + "/levels", err), 0);
  EXPECT_EQ(err.str(), "");
  // Decode gives height 0 for a file it cannot read, so this also fails when the sheet is missing
  // or broken.
  EXPECT_GT(Decode(dir / "lands.png").height, R::kFirstRowY);
}

}  // namespace
}  // namespace vt::test
