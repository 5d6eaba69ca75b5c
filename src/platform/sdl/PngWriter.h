#pragma once
// Writes a pixel buffer to a PNG file (screenshots, the content sheets), through SDL_image.
#include <cstdint>
#include <span>
#include <string>

#include "platform/device/PictureWriter.h"

namespace vt {

class PngWriter : public PictureWriter {
 public:
  // Writes WIDTH x HEIGHT pixels, rows top to bottom and tightly packed, to PATH. The file is
  // written beside PATH first and then renamed over it, so a same-named file is replaced whole
  // or not at all. On failure returns false and sets *error to the reason.
  static bool Write(const std::string& path, std::span<const std::uint8_t> pixels, int width,
                    int height, PixelLayout layout, std::string* error);
  bool WritePng(const std::string& path, std::span<const std::uint8_t> pixels, int width,
                int height, PixelLayout layout, std::string* error) override {
    return Write(path, pixels, width, height, layout, error);
  }
};

}  // namespace vt
