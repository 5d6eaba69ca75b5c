#pragma once
// Writes pictures to files, for the game's screenshots. The SDL layer's PngWriter is the one the
// desktop and browser games use; nothing is written where a runner gives none.
#include <cstdint>
#include <span>
#include <string>

namespace vt {

// Bytes per pixel in memory order: RGB (3) or RGBA (4).
enum class PixelLayout { Rgb, Rgba };

class PictureWriter {
 public:
  virtual ~PictureWriter() = default;
  // Writes WIDTH x HEIGHT pixels, rows top to bottom and tightly packed, to PATH as PNG. On
  // failure returns false and sets *error to the reason.
  virtual bool WritePng(const std::string& path, std::span<const std::uint8_t> pixels, int width,
                        int height, PixelLayout layout, std::string* error) = 0;
};

}  // namespace vt
