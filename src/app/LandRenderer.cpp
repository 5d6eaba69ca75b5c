/*
 * Lays out pictures of lands and hand-made levels on one sheet and paints them into an RGB buffer
 * that is written as a PNG. The constructor fixes the sheet width, then Place gives each picture
 * its position and the final cursor gives the height, so the size can be checked before any pixels
 * are made. Draw then paints the key and each picture in layers, from sky to markers. Land
 * coordinates are in cells with y pointing up, while the sheet is in pixels with y pointing down,
 * so the drawing helpers flip y.
 */
#include "app/LandRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>

#include "app/SheetCanvas.h"
#include "engine/core/Format.h"
#include "game/level/LandCellRow.h"
#include "game/level/LandTemplateFile.h"
#include "app/WindowLibrary.h"

namespace vt {
namespace {

using game::LandCell;
using game::LandDescription;
using Rgb = LandRenderer::Rgb;

constexpr int S = LandRenderer::kCellPixels;
constexpr Rgb kBackground{45, 47, 56};
constexpr Rgb kMarginSky{205, 225, 242};
constexpr Rgb kLabelColor{235, 235, 235};
constexpr Rgb kOutline{0, 0, 0};

// The key's entries in drawing order: each kind once, by its first grid character.
std::vector<const game::LandCellRow*> LegendEntries() {
  // Compares with the last entry only, so rows of one kind must stand next to each other in the
  // table, or that kind appears twice in the key.
  std::vector<const game::LandCellRow*> entries;
  for (const game::LandCellRow& row : game::LandCellRow::All())
    if (entries.empty() || entries.back()->cell != row.cell) entries.push_back(&row);
  return entries;
}

// Darkens a colour to seven eighths: 200 becomes 175. The product is computed as an int, so it
// does not overflow the byte.
Rgb Shaded(Rgb c) {
  auto dim = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * 7 / 8); };
  return {dim(c.r), dim(c.g), dim(c.b)};
}

// A white square with a black rim centred on the point.
void SafeMarker(SheetCanvas& canvas, int x, int y) {
  canvas.Fill(x - 3, y - 3, 7, 7, kOutline);
  canvas.Fill(x - 2, y - 2, 5, 5, LandRenderer::kSafeColor);
}

// A small house standing on the point.
void HomeMarker(SheetCanvas& canvas, int x, int y) {
  // The walls fill the five rows above y; the roof goes on upwards in rows 9, 7, 5, 3 and 1 pixels
  // wide.
  canvas.Fill(x - 3, y - 5, 7, 5, LandRenderer::kHomeColor);
  for (int i = 0; i < 5; ++i)
    canvas.Fill(x - 4 + i, y - 6 - i, 9 - 2 * i, 1, LandRenderer::kHomeColor);
}

// A piece 10 cells wide and 12 high has a frame of (10 + 2) * 8 = 96 by (12 + 3) * 8 = 120 pixels.
int FrameWidth(const LandDescription& d) { return (d.width + 2 * LandRenderer::kMarginCells) * S; }
int FrameHeight(const LandDescription& d) { return (d.height() + LandRenderer::kFootingRows) * S; }
int PictureWidth(const LandDescription& d, const std::string& label) {
  // A label can be wider than a narrow piece; the wider of the two keeps the next picture clear of
  // it.
  return std::max(FrameWidth(d), SheetCanvas::TextWidth(label));
}
int PictureHeight(const LandDescription& d) { return LandRenderer::kLabelHeight + FrameHeight(d); }

// Keeps v within [lo, hi]; says whether it had to move it.
bool Clamp(float& v, float lo, float hi) {
  // Both comparisons are false for a NaN, so it counts as moved.
  if (v >= lo && v <= hi) return false;
  v = v > hi ? hi : lo;  // a NaN goes to lo
  return true;
}

// Draws a safe or home point of a picture whose frame starts at (fx, fy); notes one outside it.
template <class DrawMarker>
void DrawPoint(Vec2 point, const LandDescription& d, int fx, int fy, const char* what,
               std::vector<std::string>& notes, DrawMarker draw) {
  const float margin = LandRenderer::kMarginCells;
  bool moved = Clamp(point.x, -margin, static_cast<float>(d.width) + margin);
  // The ground line is y = 0 and the ground row lies below it, so a piece 12 rows high spans y =
  // 11 at the top to y = -4 under the footing. The |= form runs this clamp even when x has already
  // moved.
  moved |= Clamp(point.y, -1.0f - LandRenderer::kFootingRows, static_cast<float>(d.height() - 1));
  if (moved)
    notes.push_back(d.file + ": the " + what +
                    " point lies outside the picture; drawn at its edge at " + FormatVec(point));
  // The margin shifts x right by one cell: x = 2.5 lands 3.5 * 8 = 28 pixels into the frame.
  const int px = fx + static_cast<int>(std::lround((point.x + margin) * S));
  const int py =
      fy + static_cast<int>(std::lround((static_cast<float>(d.height() - 1) - point.y) * S));
  draw(px, py);
}

void DrawGrid(SheetCanvas& canvas, const LandDescription& d, int fx, int fy) {
  const int m = LandRenderer::kMarginCells;
  for (int r = 0; r < d.height(); ++r)
    for (int c = 0; c < d.width; ++c) {
      // A character that names no cell kind is drawn as sky.
      const Rgb color =
          LandRenderer::ColorOf(game::CellOf(d.rows[static_cast<size_t>(r)][static_cast<size_t>(c)])
                                    .value_or(LandCell::Empty));
      const int x = fx + (c + m) * S, y = fy + r * S;
      // The shaded square is covered except for its right column and bottom row, which stay
      // visible as grid lines between cells.
      canvas.Fill(x, y, S, S, Shaded(color));
      canvas.Fill(x, y, S - 1, S - 1, color);
    }
}

// Each moving block: dots from its cell's centre to where it stops, and that cell outlined,
// all kept inside the picture's frame.
void DrawMoverPaths(SheetCanvas& canvas, const LandDescription& d, int fx, int fy) {
  const int m = LandRenderer::kMarginCells;
  const int right = fx + FrameWidth(d) - 1, bottom = fy + FrameHeight(d) - 1;
  // A path may lead out of the piece; pixels beyond the frame are dropped so that they don't mark
  // a neighbouring picture.
  auto dot = [&](int x, int y) {
    if (x >= fx && x <= right && y >= fy && y <= bottom)
      canvas.Fill(x, y, 1, 1, LandRenderer::kMoverPathColor);
  };
  for (const game::MoverPath& mover : d.movers) {
    // Cell centres in pixels; rows count up from the ground line, the picture down from the top.
    const float x0 = static_cast<float>(fx + (mover.col + m) * S + S / 2);
    const float y0 = static_cast<float>(fy + (d.height() - 1 - mover.row) * S + S / 2);
    const float x1 = x0 + mover.offset.x * S, y1 = y0 - mover.offset.y * S;
    // Counting pixels along the longer axis leaves no wider gaps on a slanted path. A move of 3
    // cells to the right has 24 steps and gets dots at 6, 8, ... 24; a move shorter than 6 pixels
    // gets none.
    const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)));
    for (int i = S / 2 + 2; i <= steps; i += 2) {  // from the edge of the block's own cell
      const float t = steps ? static_cast<float>(i) / static_cast<float>(steps) : 0;
      dot(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
          static_cast<int>(std::lround(y0 + (y1 - y0) * t)));
    }
    // Back from the centre of the stopping cell to its top-left corner, from which the four sides
    // are drawn.
    const int left = static_cast<int>(std::lround(x1)) - S / 2;
    const int top = static_cast<int>(std::lround(y1)) - S / 2;
    for (int k = 0; k < S; ++k) {
      dot(left + k, top);
      dot(left + k, top + S - 1);
      dot(left, top + k);
      dot(left + S - 1, top + k);
    }
  }
}

// The earth under solid ground cells; a pit stays open sky.
void DrawFooting(SheetCanvas& canvas, const LandDescription& d, int fx, int fy) {
  // The first pixel row below the grid; the frame height already includes the footing rows.
  const int top = fy + d.height() * S;
  for (int c = 0; c < d.width; ++c) {
    const LandCell ground = game::CellOf(d.At(c, 0)).value_or(LandCell::Empty);
    const Rgb color = game::IsSolid(ground) ? LandRenderer::kFootingColor
                                            : LandRenderer::ColorOf(LandCell::Empty);
    canvas.Fill(fx + (c + LandRenderer::kMarginCells) * S, top, S, LandRenderer::kFootingRows * S,
                color);
  }
}

// The key across the top: a swatch and the grid character of each kind, then the two markers.
constexpr int kSwatch = 14;
constexpr int kKindEntry = 44;
// Room for the marker, the four letters of its word and a gap.
constexpr int kMarkerEntry = kSwatch + 4 * SheetCanvas::kGlyphAdvance + 16;

void DrawLegend(SheetCanvas& canvas) {
  int x = LandRenderer::kGap;
  const int y = LandRenderer::kGap + 2;
  for (const game::LandCellRow* row : LegendEntries()) {
    canvas.Fill(x, y, kSwatch, kSwatch, LandRenderer::ColorOf(row->cell));
    canvas.Text(x + kSwatch + 4, y, std::string(1, row->symbol), kLabelColor);
    x += kKindEntry;
  }
  // The safe marker is centred on its point but the house stands on its own, hence half a swatch
  // down here and a full swatch for the house.
  SafeMarker(canvas, x + 4, y + kSwatch / 2);
  canvas.Text(x + kSwatch, y, "SAFE", kLabelColor);
  x += kMarkerEntry;
  HomeMarker(canvas, x + 4, y + kSwatch);
  canvas.Text(x + kSwatch, y, "HOME", kLabelColor);
}

// "000" for index 0: the label reads like the file name.
std::string FileStem(int index) {
  // Cuts the last four characters, so it relies on file names ending in a dot and a three-letter
  // extension.
  const std::string name = game::LandTemplateFile::FileName(index);
  return name.substr(0, name.size() - 4);
}

// Must add up the same steps as DrawLegend takes, since the constructor uses it to make the sheet
// wide enough for the key.
int LegendWidth() {
  return static_cast<int>(LegendEntries().size()) * kKindEntry + 2 * kMarkerEntry;
}

}  // namespace

// The swatch packs red, green and blue from the high byte down: 0x5F3C1E gives 95, 60, 30.
LandRenderer::Rgb LandRenderer::ColorOf(LandCell cell) {
  const std::uint32_t rgb = game::LandCellRow::Of(cell).swatch;
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb)};
}

LandRenderer::LandRenderer(std::vector<LandDescription> lands,
                           std::vector<LandDescription> levels) {
  // The width has to be final before Place runs, because Place wraps rows against it, and the
  // frames must be measured before the sets are moved away.
  width_ = std::max(kSheetWidth, LegendWidth() + 2 * kGap);
  for (const auto* set : {&lands, &levels})
    for (const LandDescription& d : *set) width_ = std::max(width_, FrameWidth(d) + 2 * kGap);
  Place(std::move(lands), "L", 0, true);
  Place(std::move(levels), "H", 1, false);
  // The cursor still stands at the top of the last row, so that row's height and the lower gap are
  // added.
  height_ = cursorY_ + rowHeight_ + kGap;
}

void LandRenderer::Place(std::vector<LandDescription> set, const std::string& prefix,
                         int firstIndex, bool zeroPadded) {
  if (rowHeight_ > 0) {  // each set starts a row of its own
    cursorY_ += rowHeight_ + kGap;
    cursorX_ = kGap;
    rowHeight_ = 0;
  }
  for (size_t i = 0; i < set.size(); ++i) {
    const int index = firstIndex + static_cast<int>(i);
    std::string label = prefix + (zeroPadded ? FileStem(index) : std::to_string(index));
    const int w = PictureWidth(set[i], label);
    // The first picture of a row is placed even if it is too wide, which avoids an empty row. On a
    // sheet 2048 wide, pictures of 96 pixels advance by 104, so 19 fit and the twentieth would end
    // at 2080, past 2040.
    if (cursorX_ > kGap && cursorX_ + w > width_ - kGap) {
      cursorY_ += rowHeight_ + kGap;
      cursorX_ = kGap;
      rowHeight_ = 0;
    }
    // The size is taken before the next line moves the description into the list.
    rowHeight_ = std::max(rowHeight_, PictureHeight(set[i]));
    pictures_.push_back({std::move(set[i]), std::move(label), cursorX_, cursorY_});
    cursorX_ += w + kGap;
  }
}

std::vector<std::uint8_t> LandRenderer::Draw(std::vector<std::string>& notes) const {
  SheetCanvas canvas(width_, height_);
  canvas.Fill(0, 0, width_, height_, kBackground);
  DrawLegend(canvas);
  for (const Picture& p : pictures_) {
    const LandDescription& d = p.land;
    const int fx = p.x, fy = p.y + kLabelHeight;
    canvas.Text(p.x, p.y + 2, p.label, kLabelColor);
    // Fills the whole frame with sky first; the grid and footing cover the middle, which leaves
    // the margins at either side.
    canvas.Fill(fx, fy, FrameWidth(d), FrameHeight(d), kMarginSky);
    DrawGrid(canvas, d, fx, fy);
    DrawFooting(canvas, d, fx, fy);
    // Later layers cover earlier ones: the ground line goes over the cells, mover paths over the
    // line, and the safe and home markers on top.
    canvas.Fill(fx, fy + (d.height() - 1) * S, FrameWidth(d), 1, kGroundLineColor);
    DrawMoverPaths(canvas, d, fx, fy);
    DrawPoint(d.safePoint, d, fx, fy, "safe", notes,
              [&](int x, int y) { SafeMarker(canvas, x, y); });
    if (d.homePoint)
      DrawPoint(*d.homePoint, d, fx, fy, "home", notes,
                [&](int x, int y) { HomeMarker(canvas, x, y); });
  }
  // A member of a local is not moved by a plain return, so the move saves copying a buffer that
  // can reach about 200 MB.
  return std::move(canvas.pixels);
}

int RunRenderLands(const std::string& outPng, const std::string& landsDir,
                   const std::string& levelsDir, std::ostream& err) {
  using game::LandTemplateFile;
  std::vector<LandDescription> lands, levels;
  std::string error = LandTemplateFile::LoadSet(landsDir, LandTemplateFile::Kind::Land, lands);
  // The levels are read only when the lands loaded, so the first error is the one reported.
  if (error.empty())
    error = LandTemplateFile::LoadSet(levelsDir, LandTemplateFile::Kind::HandMadeLevel, levels);
  if (!error.empty()) {
    err << "vantrel: " << error << '\n';
    return 2;
  }
  LandRenderer renderer(std::move(lands), std::move(levels));
  // Widened before multiplying, as the product of two ints could overflow. The check comes before
  // Draw, which allocates the canvas; 2048 x 32768 is exactly the limit and still passes.
  const std::int64_t pixels = std::int64_t{renderer.width()} * renderer.height();
  if (pixels > LandRenderer::kMaxPixels) {
    err << "vantrel: render-lands: the sheet would be " << renderer.width() << " x "
        << renderer.height() << " pixels, more than the " << LandRenderer::kMaxPixels
        << " it may have\n";
    return 2;
  }
  std::vector<std::string> notes;
  const std::vector<std::uint8_t> rgb = renderer.Draw(notes);
  // Points outside their picture are reported but leave the exit status at 0.
  for (const std::string& note : notes) err << "vantrel: " << note << '\n';
  if (!WindowLibrary::WritePng(outPng, rgb, renderer.width(), renderer.height(), PixelLayout::Rgb,
                               &error)) {
    err << "vantrel: " << error << '\n';
    return 2;
  }
  return 0;
}

}  // namespace vt
