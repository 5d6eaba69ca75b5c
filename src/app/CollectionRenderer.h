#pragma once
// `vantrel render-collection FILE.png`: one sheet with every picture of every bird skin, every
// theme's blocks laid out as a small land over its background beside its single tiles, and the
// shop menus' pieces, all read through the manifest assets/collection.txt.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/CollectionManifest.h"
#include "app/SheetCanvas.h"

namespace vt {

class CollectionRenderer {
 public:
  static constexpr int kGap = 8;          // around the sheet and between pictures
  static constexpr int kLabelWidth = 40;  // the id left of each row
  static constexpr int kSkinPixels = 96;  // a skin picture: about its size in a phone's shop
  static constexpr int kSkinColumns = 2;  // skins run down this many columns
  static constexpr int kTilePixels = 48;  // a block of a theme's land
  static constexpr int kLandColumns = 12;
  static constexpr int kLandRows = 7;
  static constexpr int kThemeTilePixels = 96;  // a theme's pictures one by one, beside its land

  // A larger sheet (about 200 MB of pixels) is refused rather than drawn.
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

  static constexpr SheetRgb kBackground{45, 47, 56};
  static constexpr SheetRgb kCellColor{205, 225, 242};  // behind each skin picture

  // The land each theme is drawn as, top row first: C cover, T ceiling block, # breakable
  // block, H hard block, = ground, e the dirt under it, '.' the background.
  static constexpr const char* kLand[kLandRows] = {
      "......CCCCCC", "......TTTTTT", "............", "..#......H..",
      "..#.....HH..", "============", "eeeeeeeeeeee"};

  explicit CollectionRenderer(CollectionManifest manifest);

  int width() const { return width_; }
  int height() const { return height_; }
  // Top-left corner of skin id's first picture, and of theme id's land.
  int SkinX(int id) const;
  int SkinY(int id) const;
  int ThemeY(int id) const;

  // Draws the sheet, reading each picture under assetsDir. On a picture that is missing or
  // cannot be read returns false with "MANIFEST:LINE: PATH ..." in *error.
  bool Draw(const std::string& assetsDir, std::vector<std::uint8_t>& rgb, std::string* error) const;

 private:
  CollectionManifest manifest_;
  int width_ = 0, height_ = 0;
  int themesTop_ = 0, piecesLeft_ = 0;
};

// Reads assetsDir/collection.txt and writes the sheet to outPng. Returns the exit status: 0
// written, 2 a manifest fault, a missing picture, a sheet over kMaxPixels or an unwritable file
// (reason on err).
int RunRenderCollection(const std::string& outPng, const std::string& assetsDir, std::ostream& err);

}  // namespace vt
