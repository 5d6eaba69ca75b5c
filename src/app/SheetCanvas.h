#pragma once
// SheetCanvas: the RGB pixel buffer that the content sheets (`render-lands`, `render-collection`)
// are drawn on, with filled boxes, a small bitmap font for labels and blending of RGBA pictures.
// Every drawing call clips to the buffer.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

struct SheetRgb {
  std::uint8_t r = 0, g = 0, b = 0;
  constexpr bool operator==(const SheetRgb&) const = default;
};

struct SheetCanvas {
  // The font: 5 x 7 cells per character, kFontScale pixels per cell. It knows the digits, the
  // letters A C E F H L M O P S T, 'v' and . = # ^ ! *; any other character is left blank.
  static constexpr int kFontScale = 2;
  static constexpr int kGlyphAdvance = 6 * kFontScale;
  static constexpr int kGlyphHeight = 7 * kFontScale;

  int width, height;
  std::vector<std::uint8_t> pixels;  // rows top to bottom, 3 bytes a pixel

  SheetCanvas(int w, int h);

  // The width in pixels of text drawn with Text.
  static int TextWidth(const std::string& text);

  void Fill(int x, int y, int w, int h, SheetRgb c);
  // Draws text with its top-left corner at (x, y).
  void Text(int x, int y, const std::string& text, SheetRgb c);
  // Blends a w x h RGBA picture (straight alpha, rows `pitch` bytes apart) with its top-left
  // corner at (x, y).
  void Blend(int x, int y, int w, int h, const std::uint8_t* rgba, int pitch);

  size_t Offset(int x, int y) const {
    return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  }
};

}  // namespace vt
