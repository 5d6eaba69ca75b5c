/*
 * Software drawing into a packed RGB byte buffer. Text looks each character up in a constant table
 * of 5 x 7 cell patterns and hands every set cell to Fill, while Blend mixes a picture straight
 * into the bytes. Fill and Blend cut their rectangle to the canvas before they touch memory, so a
 * caller may place things partly or wholly outside it. The calls keep no state but the pixels, so
 * a later one paints over an earlier one.
 */
#include "app/SheetCanvas.h"

#include <algorithm>
#include <array>

namespace vt {
namespace {

struct Glyph {
  char c;
  std::array<const char*, 7> rows;
};
constexpr Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'v', {".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'#', {".#.#.", ".#.#.", "#####", ".#.#.", "#####", ".#.#.", ".#.#."}},
    {'^', {"..#..", ".#.#.", "#...#", ".....", ".....", ".....", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'*', {".....", "#.#.#", ".###.", "#####", ".###.", "#.#.#", "....."}},
};

// A linear search by exact character, so 'v' is found and 'V' is not. Null means no pattern, which
// Text shows as a gap.
const Glyph* GlyphOf(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

}  // namespace

// The size is multiplied as size_t so that a large sheet does not overflow int; w and h must not
// be negative. The vector zero-fills, so a new canvas is black.
SheetCanvas::SheetCanvas(int w, int h)
    : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3) {}

// Each character takes 12 pixels, the last 2 being the gap to its neighbour, and the final gap is
// not counted: three characters give 3 * 12 - 2 = 34. Without the test an empty text would give
// -2.
int SheetCanvas::TextWidth(const std::string& text) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * kGlyphAdvance - kFontScale;
}

void SheetCanvas::Fill(int x, int y, int w, int h, SheetRgb c) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // With x = -3 and w = 5 the columns run from 0 up to 2. A box wholly outside ends at or before
  // its start, and the loops do nothing.
  const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) {
      std::uint8_t* p = &pixels[Offset(px, py)];
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
    }
}

void SheetCanvas::Text(int x, int y, const std::string& text, SheetRgb c) {
  for (char ch : text) {
    if (const Glyph* g = GlyphOf(ch))
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g->rows[static_cast<size_t>(row)][col] == '#')
            Fill(x + col * kFontScale, y + row * kFontScale, kFontScale, kFontScale, c);
    // Advances for characters without a pattern too, which keeps the drawn width equal to
    // TextWidth. Both count bytes, so a multi-byte UTF-8 character leaves several gaps.
    x += kGlyphAdvance;
  }
}

void SheetCanvas::Blend(int x, int y, int w, int h, const std::uint8_t* rgba, int pitch) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  for (int py = y0; py < y1; ++py) {
    // Indexing by py - y skips the rows cut off at the top: with y = -2 the first row drawn is
    // source row 2. The columns below work the same way.
    const std::uint8_t* src = rgba + static_cast<size_t>(py - y) * static_cast<size_t>(pitch);
    for (int px = x0; px < x1; ++px) {
      const std::uint8_t* s = src + static_cast<size_t>(px - x) * 4;
      std::uint8_t* d = &pixels[Offset(px, py)];
      const unsigned a = s[3];
      // Adding 127 before the division rounds to the nearest value: 10 at alpha 100 over 0 is 1000
      // / 255 = 3.92 and gives 4, not 3. Alpha 0 keeps the old byte and 255 replaces it exactly.
      for (int k = 0; k < 3; ++k)
        d[k] = static_cast<std::uint8_t>((s[k] * a + d[k] * (255 - a) + 127) / 255);
    }
  }
}

}  // namespace vt
