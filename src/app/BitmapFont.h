#pragma once
// The 5 x 7 bitmap font of the tools' pictures (render-lands, the curve plot of validate-lands):
// digits, a few capitals, '-' and the land grid's characters. A character it lacks is a blank.
#include <string>

namespace vt {

class BitmapFont {
 public:
  static constexpr int kScale = 2;             // pixels a side of one font cell
  static constexpr int kAdvance = 6 * kScale;  // from one character to the next
  static constexpr int kHeight = 7 * kScale;

  // The width in pixels of text drawn in the font.
  static int Width(const std::string& text);
  // Whether cell (col 0-4 from the left, row 0-6 from the top) of c is inked.
  static bool Inked(char c, int col, int row);
  // Calls fill(x, y) for the top-left pixel of every inked kScale x kScale cell of text drawn
  // with its top-left corner at x, y.
  template <class Fill>
  static void Draw(int x, int y, const std::string& text, Fill fill) {
    for (char ch : text) {
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (Inked(ch, col, row)) fill(x + col * kScale, y + row * kScale);
      x += kAdvance;
    }
  }
};

}  // namespace vt
