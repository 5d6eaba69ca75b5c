/*
 * Lays out and draws the whole collection as one RGB sheet, and writes it as a PNG for the command
 * line. The constructor works out every position and the sheet's size from the entry counts alone,
 * so the size can be checked before any pixels are allocated. Draw then paints skins at the top,
 * themes below them and pieces to the right of the themes, rasterising each picture at the size it
 * is shown. The first picture that fails ends the drawing, and the caller's pixels are replaced
 * only on success.
 */
#include "app/CollectionRenderer.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>

#include "app/WindowLibrary.h"
#include "engine/sdl/WindowModule.h"

namespace vt {
namespace {

using Picture = CollectionManifest::Picture;
using R = CollectionRenderer;

constexpr SheetRgb kLabelColor{235, 235, 235};
constexpr int kSkinRoleCount = static_cast<int>(std::size(CollectionManifest::kSkinRoles));
constexpr int kThemeRoleCount = static_cast<int>(std::size(CollectionManifest::kThemeRoles));
// 96 + 8 = 104 pixels from one skin picture to the next, used both across a row and from row to
// row.
constexpr int kSkinStep = R::kSkinPixels + R::kGap;
// The label and ten pictures with their gaps: 40 + 10 * 104 = 1080 pixels.
constexpr int kSkinColumnWidth = R::kLabelWidth + kSkinRoleCount * kSkinStep;
constexpr int kLandWidth = R::kLandColumns * R::kTilePixels;
constexpr int kLandHeight = R::kLandRows * R::kTilePixels;
// 40 for the label, 576 for the land, 8 for a gap and 7 * 104 for the single tiles: 1352 pixels.
constexpr int kThemeWidth =
    R::kLabelWidth + kLandWidth + R::kGap + kThemeRoleCount * (R::kThemeTilePixels + R::kGap);
constexpr int kMaxPiecePixels = 256;
// The land is 7 * 48 = 336 pixels high, so themes start 352 pixels apart.
constexpr int kThemeStep = kLandHeight + 2 * R::kGap;

// A picture as read, or none.
using Surface = std::optional<WindowModule::Image>;

// The picture rasterised at w x h (an SVG is drawn at that size, any other image scaled; 0 x 0
// is its own size), as straight-alpha RGBA; empty with the reason in *error when it cannot be read.
Surface Rasterise(const std::string& assetsDir, const Picture& picture, const std::string& file,
                  int w, int h, std::string* error) {
  // Called for every picture; without the window module nothing can be decoded, and the reason it
  // gave is passed on unchanged.
  const WindowModule* sdl = WindowLibrary::Open(error);
  if (!sdl) return std::nullopt;
  // Faults point at the manifest line that names the picture, since that is where a wrong path is
  // put right.
  const std::string at = file + ":" + std::to_string(picture.line) + ": " + picture.path;
  WindowModule::Image image;
  std::string reason;
  switch (sdl->RasteriseImage(assetsDir + "/" + picture.path, w, h, image, &reason)) {
    case WindowModule::ImageRead::Read: return image;
    case WindowModule::ImageRead::Missing:
      *error = at + " (the " + picture.role + " picture) is missing";
      break;
    case WindowModule::ImageRead::Unreadable:
      *error = at + " (the " + picture.role + " picture) cannot be read: " + reason;
      break;
    case WindowModule::ImageRead::Unscalable: *error = at + " cannot be scaled: " + reason; break;
  }
  return std::nullopt;
}

// Bytes from one row to the next: four for each RGBA pixel, with no padding.
int Pitch(const WindowModule::Image& image) { return image.width * 4; }

// The surface must hold a picture; callers test it before they come here.
void Put(SheetCanvas& canvas, const Surface& s, int x, int y) {
  canvas.Blend(x, y, s->width, s->height, s->rgba.data(), Pitch(*s));
}

// The picture of a theme that a land character stands for, as an index into kThemeRoles.
int RoleOfCell(char c) {
  // The numbers follow the order of kThemeRoles, so a change to that table must be made here too.
  // The background has no character: '.' falls to -1 and leaves the sky showing.
  switch (c) {
    case '#': return 0;
    case '=': return 1;
    case 'e': return 2;
    case 'H': return 3;
    case 'T': return 4;
    case 'C': return 5;
    default: return -1;
  }
}

}  // namespace

CollectionRenderer::CollectionRenderer(CollectionManifest manifest)
    : manifest_(std::move(manifest)) {
  // Rounds up, so 5 skins in 2 columns take (5 + 2 - 1) / 2 = 3 rows.
  const int skinRows =
      (static_cast<int>(manifest_.skins().size()) + kSkinColumns - 1) / kSkinColumns;
  // The wider of the two parts decides: the skins need 8 + 2 * 1088 + 8 = 2192 pixels, the themes
  // 1368.
  width_ =
      std::max(kGap + kSkinColumns * (kSkinColumnWidth + kGap) + kGap, kGap + kThemeWidth + kGap);
  themesTop_ = kGap + skinRows * kSkinStep + 2 * kGap;
  // The pieces keep their own sizes (at most kMaxPiecePixels a side) and fill the room right
  // of the themes in rows; the rows are made room for as if every piece were the largest.
  piecesLeft_ = kGap + kThemeWidth + 2 * kGap;
  // With these sizes (2192 - 1376) / 264 gives 3 pieces a row. The floor of 1 keeps the next line
  // from dividing by zero if the sizes are changed to leave less room.
  const int perRow = std::max(1, (width_ - piecesLeft_) / (kMaxPiecePixels + kGap));
  const int pieceRows = (static_cast<int>(manifest_.pieces().size()) + perRow - 1) / perRow;
  const int themesBottom = themesTop_ + static_cast<int>(manifest_.themes().size()) * kThemeStep;
  // Themes and pieces start at the same height side by side, so the taller of the two sets the
  // bottom of the sheet.
  height_ = std::max(themesBottom, themesTop_ + pieceRows * (kMaxPiecePixels + kGap)) + kGap;
}

int CollectionRenderer::SkinX(int id) const {
  // Skins fill a column before the next begins. With 5 skins there are 3 rows, so id 3 is in
  // column 1 at x = 8 + 1088 + 40 = 1136. The id must belong to a skin of the manifest; with no
  // skins rows would be 0 and the division invalid.
  const int rows = (static_cast<int>(manifest_.skins().size()) + kSkinColumns - 1) / kSkinColumns;
  return kGap + (id / rows) * (kSkinColumnWidth + kGap) + kLabelWidth;
}

int CollectionRenderer::SkinY(int id) const {
  const int rows = (static_cast<int>(manifest_.skins().size()) + kSkinColumns - 1) / kSkinColumns;
  // The same row count as in SkinX must be used: with 5 skins id 3 gives 3 % 3 = 0, the top of the
  // second column.
  return kGap + (id % rows) * kSkinStep;
}

int CollectionRenderer::ThemeY(int id) const { return themesTop_ + id * kThemeStep; }

bool CollectionRenderer::Draw(const std::string& assetsDir, std::vector<std::uint8_t>& rgb,
                              std::string* error) const {
  SheetCanvas canvas(width_, height_);
  canvas.Fill(0, 0, width_, height_, kBackground);
  const std::string& file = manifest_.file();

  for (const CollectionManifest::Entry& skin : manifest_.skins()) {
    const int x = SkinX(skin.id), y = SkinY(skin.id);
    canvas.Text(x - kLabelWidth, y + kSkinPixels / 2 - SheetCanvas::kGlyphHeight / 2,
                std::to_string(skin.id), kLabelColor);
    for (size_t i = 0; i < skin.pictures.size(); ++i) {
      Surface s = Rasterise(assetsDir, skin.pictures[i], file, kSkinPixels, kSkinPixels, error);
      if (!s) return false;
      const int px = x + static_cast<int>(i) * kSkinStep;
      // The cell is filled first because the picture is blended over it, and its transparent parts
      // let this colour through.
      canvas.Fill(px, y, kSkinPixels, kSkinPixels, kCellColor);
      Put(canvas, s, px, y);
    }
  }

  for (const CollectionManifest::Entry& theme : manifest_.themes()) {
    const int x = kGap + kLabelWidth, y = ThemeY(theme.id);
    canvas.Text(kGap, y + kLandHeight / 2 - SheetCanvas::kGlyphHeight / 2,
                "T" + std::to_string(theme.id), kLabelColor);
    // The background is the last theme role; the manifest has sorted the pictures, so the index is
    // enough to find it.
    const Picture& background = theme.pictures[kThemeRoleCount - 1];
    Surface sky = Rasterise(assetsDir, background, file, kLandHeight, kLandHeight, error);
    if (!sky) return false;
    // The sky is a square of the land's height, repeated across: one copy 336 pixels wide, then
    // one cut to the remaining 576 - 336 = 240. The pitch stays that of the full picture, so the
    // cut copy still steps over whole source rows.
    for (int bx = 0; bx < kLandWidth; bx += kLandHeight)
      canvas.Blend(x + bx, y, std::min(kLandHeight, kLandWidth - bx), kLandHeight, sky->rgba.data(),
                   Pitch(*sky));
    std::vector<Surface> tiles;
    // Stops short of the background, which is drawn already; the indexes of tiles then match the
    // results of RoleOfCell, 0 to 5.
    for (int role = 0; role + 1 < kThemeRoleCount; ++role) {
      tiles.push_back(Rasterise(assetsDir, theme.pictures[static_cast<size_t>(role)], file,
                                kTilePixels, kTilePixels, error));
      if (!tiles.back()) return false;
    }
    for (int row = 0; row < kLandRows; ++row)
      for (int col = 0; col < kLandColumns; ++col) {
        const int role = RoleOfCell(kLand[row][col]);
        if (role >= 0)
          Put(canvas, tiles[static_cast<size_t>(role)], x + col * kTilePixels,
              y + row * kTilePixels);
      }
    int tx = x + kLandWidth + kGap;
    // Each picture is rasterised again at the larger size rather than enlarged from the land's
    // tile, and the background is included this time.
    for (const Picture& picture : theme.pictures) {
      Surface s = Rasterise(assetsDir, picture, file, kThemeTilePixels, kThemeTilePixels, error);
      if (!s) return false;
      canvas.Fill(tx, y, kThemeTilePixels, kThemeTilePixels, kCellColor);
      Put(canvas, s, tx, y);
      tx += kThemeTilePixels + kGap;
    }
  }

  // The pieces at their own sizes, left to right in rows beside the themes.
  int px = piecesLeft_, py = themesTop_, rowHeight = 0;
  for (const Picture& piece : manifest_.pieces()) {
    int w = 0, h = 0;
    {
      // A first read at 0 x 0 only learns the picture's own size. The inner scope frees it before
      // the second read, so a large original is not held beside its scaled copy.
      Surface probe = Rasterise(assetsDir, piece, file, 0, 0, error);
      if (!probe) return false;
      w = probe->width;
      h = probe->height;
      const int longest = std::max(w, h);
      if (longest > kMaxPiecePixels) {
        // Both sides shrink by the same factor: 512 x 256 has longest 512 and becomes 256 x 128.
        // Smaller pieces are not enlarged.
        w = w * kMaxPiecePixels / longest;
        h = h * kMaxPiecePixels / longest;
      }
    }
    // Three pieces 256 wide start at 1376, 1640 and 1904 and end by 2160, within the limit of
    // 2184; a fourth would start at 2168 and wraps. A row steps down by its own tallest piece, at
    // most 256, so the rows stay within the height the constructor set aside.
    if (px + w > width_ - kGap) {
      px = piecesLeft_;
      py += rowHeight + kGap;
      rowHeight = 0;
    }
    Surface s = Rasterise(assetsDir, piece, file, w, h, error);
    if (!s) return false;
    Put(canvas, s, px, py);
    px += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  // Moved out only now, so a failed Draw leaves the caller's vector as it was.
  rgb = std::move(canvas.pixels);
  return true;
}

int RunRenderCollection(const std::string& outPng, const std::string& assetsDir,
                        std::ostream& err) {
  CollectionManifest manifest;
  std::string error;
  if (!manifest.Load(assetsDir + "/collection.txt", &error)) {
    err << "vantrel: " << error << '\n';
    return 2;
  }
  CollectionRenderer renderer(std::move(manifest));
  // Checked before Draw, which allocates the canvas. The product is taken in 64 bits because it
  // could overflow an int; at a width of 2192 the limit allows 30615 rows.
  if (std::int64_t{renderer.width()} * renderer.height() > CollectionRenderer::kMaxPixels) {
    err << "vantrel: render-collection: the sheet would be " << renderer.width() << " x "
        << renderer.height() << " pixels, more than the " << CollectionRenderer::kMaxPixels
        << " it may have\n";
    return 2;
  }
  std::vector<std::uint8_t> rgb;
  // The PNG is written only if every picture was drawn, so a fault in one does not touch an
  // existing output file.
  if (!renderer.Draw(assetsDir, rgb, &error) ||
      !WindowLibrary::WritePng(outPng, rgb, renderer.width(), renderer.height(), PixelLayout::Rgb,
                               &error)) {
    err << "vantrel: " << error << '\n';
    return 2;
  }
  return 0;
}

}  // namespace vt
