/*
 * Paints the bands' shares as pairs of bars on a canvas sized by the number of bands, and hands
 * the pixels to the PNG writer. Draw takes every position from BarX and ShareY, so scale lines and
 * bars agree.
 */
#include "app/CurvePlot.h"

#include <algorithm>

#include "app/SheetCanvas.h"
#include "app/WindowLibrary.h"

namespace vt {
namespace {

constexpr SheetRgb kBackground{250, 250, 250}, kGrid{210, 210, 210}, kInk{40, 40, 40};

SheetRgb Color(const std::uint8_t (&c)[3]) { return {c[0], c[1], c[2]}; }

}  // namespace

std::vector<std::uint8_t> CurvePlot::Draw() const {
  SheetCanvas p(width(), height());
  p.Fill(0, 0, p.width, p.height, kBackground);
  for (int percent = 0; percent <= 100; percent += 20) {
    // The scale runs upwards while y runs down: 0% is at 216, 50% at 116 and 100% at 16. The 0%
    // line is drawn in ink as the base of the bars.
    int y = ShareY(percent / 100.0);
    p.Fill(kLeft, y, p.width - kLeft - kRight, 1, percent ? kGrid : kInk);
    std::string label = std::to_string(percent);
    p.Text(kLeft - 6 - SheetCanvas::TextWidth(label), y - SheetCanvas::kGlyphHeight / 2, label,
           kInk);
  }
  for (size_t i = 0; i < bands_.size(); ++i) {
    const Band& b = bands_[i];
    const int x = BarX(static_cast<int>(i)), base = ShareY(0);
    // Shares outside 0 to 1 are held to the scale, so no bar leaves the plot or gets a negative
    // height.
    const double bot = std::clamp(b.bot, 0.0, 1.0), noisy = std::clamp(b.noisy, 0.0, 1.0);
    p.Fill(x, ShareY(bot), kBarWidth, base - ShareY(bot), Color(kBot));
    // The bars touch: two of 14 pixels after an offset of 4 leave 8 free before the next band's 40
    // begin.
    p.Fill(x + kBarWidth, ShareY(noisy), kBarWidth, base - ShareY(noisy), Color(kNoisy));
    p.Text(x, base + 8, std::to_string(b.first), kInk);
  }
  // A member of a local is not moved by itself on return, so without the move the pixels would be
  // copied.
  return std::move(p.pixels);
}

bool CurvePlot::Write(const std::string& path, std::string* error) const {
  return WindowLibrary::WritePng(path, Draw(), width(), height(), PixelLayout::Rgb, error);
}

}  // namespace vt
