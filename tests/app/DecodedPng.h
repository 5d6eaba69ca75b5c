#pragma once
// Reads a PNG the sheets wrote back into RGB pixels for tests to look at.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/SheetCanvas.h"

namespace vt::test {

struct Decoded {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  SheetRgb At(int x, int y) const {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// The picture at path, or an empty one (width 0) when it cannot be read.
inline Decoded Decode(const std::string& path) {
  Decoded d;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return d;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  d.width = rgb->w;
  d.height = rgb->h;
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch;
    d.rgb.insert(d.rgb.end(), row, row + rgb->w * 3);
  }
  SDL_FreeSurface(rgb);
  return d;
}

}  // namespace vt::test
