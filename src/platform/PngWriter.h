#pragma once
// Writes a pixel buffer to a PNG file (screenshots).
#include <cstdint>
#include <span>
#include <string>

namespace vt {

// Bytes per pixel in memory order: RGB (3) or RGBA (4).
enum class PixelLayout { Rgb, Rgba };

class PngWriter {
 public:
  // Writes WIDTH x HEIGHT pixels, rows top to bottom and tightly packed, to PATH. The file is
  // written beside PATH first and then renamed over it, so a same-named file is replaced whole
  // or not at all. On failure returns false and sets *error to the reason.
  static bool Write(const std::string& path, std::span<const std::uint8_t> pixels, int width,
                    int height, PixelLayout layout, std::string* error);
};

}  // namespace vt
