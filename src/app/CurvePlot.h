#pragma once
// The difficulty curve as a picture: for each band of levels two bars, the share of runs the
// bot cleared (light) and the noisy bot cleared (dark), over a scale of 0 to 100% with a line
// every 20%; under each pair the band's first level. validate-lands --plot writes it.
#include <cstdint>
#include <string>
#include <vector>

namespace vt {

class CurvePlot {
 public:
  struct Band {
    int first = 0;
    double bot = 0, noisy = 0;  // shares of runs cleared, 0 to 1
  };
  static constexpr int kPlotHeight = 200;  // pixels from 0% to 100%
  static constexpr int kLeft = 40, kTop = 16, kBottom = 32, kRight = 16;
  static constexpr int kBarWidth = 14, kBandWidth = 40;
  static constexpr std::uint8_t kBot[3] = {150, 200, 240}, kNoisy[3] = {30, 80, 160};

  explicit CurvePlot(std::vector<Band> bands) : bands_(std::move(bands)) {}
  int width() const { return kLeft + static_cast<int>(bands_.size()) * kBandWidth + kRight; }
  int height() const { return kTop + kPlotHeight + kBottom; }
  // The x of band i's bot bar (its noisy bar follows it), and the y of a share's bar top.
  static int BarX(int i) { return kLeft + i * kBandWidth + 4; }
  static int ShareY(double share) {
    return kTop + kPlotHeight - static_cast<int>(share * kPlotHeight + 0.5);
  }

  // RGB pixels, rows top to bottom.
  std::vector<std::uint8_t> Draw() const;
  // Writes the picture as PNG; false with the reason in *error.
  bool Write(const std::string& path, std::string* error) const;

 private:
  std::vector<Band> bands_;
};

}  // namespace vt
