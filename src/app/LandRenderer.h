#pragma once
// `vantrel render-lands FILE.png`: one sheet with a picture of every land template and every
// hand-made level, drawn cell by cell in one colour per kind, for checking the content by eye.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/SheetCanvas.h"
#include "game/level/LandCell.h"
#include "game/level/LandDescription.h"

namespace vt {

class LandRenderer {
 public:
  using Rgb = SheetRgb;

  static constexpr int kCellPixels = 8;
  static constexpr int kGap = 8;            // around the sheet and between pictures
  static constexpr int kLegendHeight = 18;  // the colour key across the top of the sheet
  static constexpr int kLabelHeight = 18;   // the index label above each picture
  static constexpr int kFirstRowY = kGap + kLegendHeight + kGap;
  static constexpr int kMarginCells = 1;    // sky either side of a piece: a home at its end shows
  static constexpr int kFootingRows = 3;    // the earth under the ground line, down to y = -4
  static constexpr int kSheetWidth = 2048;  // wider only when a single picture needs it
  // A larger sheet (about 200 MB of pixels) is refused rather than drawn.
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

  static constexpr Rgb kSafeColor{255, 255, 255};
  static constexpr Rgb kHomeColor{20, 40, 170};
  static constexpr Rgb kGroundLineColor{25, 20, 15};  // along the top of the ground, y = 0
  static constexpr Rgb kFootingColor{95, 60, 30};     // the earth under solid ground cells
  static constexpr Rgb kMoverPathColor{200, 0, 90};   // a moving block's way and where it stops

  // The colour a cell of this kind is drawn in (Empty is the sky).
  static Rgb ColorOf(game::LandCell cell);

  // Lays out one picture per land ("L000", "L001", ...) in rows, then one per hand-made level
  // ("H1", "H2", ...) starting on a row of their own.
  LandRenderer(std::vector<game::LandDescription> lands, std::vector<game::LandDescription> levels);

  int width() const { return width_; }
  int height() const { return height_; }
  // Draws the sheet: RGB pixels, rows top to bottom. A moving block's way is a dotted line from
  // its cell to an outlined cell where it stops. Adds a line to notes for each safe or home
  // point that lies outside its picture (it is drawn at the picture's edge).
  std::vector<std::uint8_t> Draw(std::vector<std::string>& notes) const;

 private:
  struct Picture {
    game::LandDescription land;
    std::string label;
    int x = 0, y = 0;  // top-left corner of the label on the sheet
  };
  // Adds one picture per piece to the rows, labelled prefix + index (zero-padded like the files).
  void Place(std::vector<game::LandDescription> set, const std::string& prefix, int firstIndex,
             bool zeroPadded);

  std::vector<Picture> pictures_;
  int width_ = kSheetWidth;
  int height_ = 0;
  int cursorX_ = kGap, cursorY_ = kFirstRowY, rowHeight_ = 0;
};

// Reads the lands and hand-made levels as the game does and writes their sheet to outPng.
// Returns the exit status: 0 written, 2 a content error or an unwritable file (reason on err).
int RunRenderLands(const std::string& outPng, const std::string& landsDir,
                   const std::string& levelsDir, std::ostream& err);

}  // namespace vt
