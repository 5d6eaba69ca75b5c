#include "app/CurvePlot.h"

#include <algorithm>

#include "app/BitmapFont.h"
#include "platform/PngWriter.h"

namespace vt {
namespace {

constexpr std::uint8_t kBackground[3] = {250, 250, 250}, kGrid[3] = {210, 210, 210},
                       kInk[3] = {40, 40, 40};

struct Pixels {
  int width, height;
  std::vector<std::uint8_t> rgb;

  void Fill(int x, int y, int w, int h, const std::uint8_t (&c)[3]) {
    for (int py = std::max(y, 0); py < std::min(y + h, height); ++py)
      for (int px = std::max(x, 0); px < std::min(x + w, width); ++px)
        std::copy(c, c + 3, rgb.begin() + (static_cast<long>(py) * width + px) * 3);
  }
  void Text(int x, int y, const std::string& text) {
    BitmapFont::Draw(x, y, text, [&](int px, int py) {
      Fill(px, py, BitmapFont::kScale, BitmapFont::kScale, kInk);
    });
  }
};

}  // namespace

std::vector<std::uint8_t> CurvePlot::Draw() const {
  Pixels p{width(), height(), {}};
  p.rgb.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
  p.Fill(0, 0, p.width, p.height, kBackground);
  for (int percent = 0; percent <= 100; percent += 20) {
    int y = ShareY(percent / 100.0);
    p.Fill(kLeft, y, p.width - kLeft - kRight, 1, percent ? kGrid : kInk);
    std::string label = std::to_string(percent);
    p.Text(kLeft - 6 - BitmapFont::Width(label), y - BitmapFont::kHeight / 2, label);
  }
  for (size_t i = 0; i < bands_.size(); ++i) {
    const Band& b = bands_[i];
    const int x = BarX(static_cast<int>(i)), base = ShareY(0);
    const double bot = std::clamp(b.bot, 0.0, 1.0), noisy = std::clamp(b.noisy, 0.0, 1.0);
    p.Fill(x, ShareY(bot), kBarWidth, base - ShareY(bot), kBot);
    p.Fill(x + kBarWidth, ShareY(noisy), kBarWidth, base - ShareY(noisy), kNoisy);
    p.Text(x, base + 8, std::to_string(b.first));
  }
  return std::move(p.rgb);
}

bool CurvePlot::Write(const std::string& path, std::string* error) const {
  return PngWriter::Write(path, Draw(), width(), height(), PixelLayout::Rgb, error);
}

}  // namespace vt
