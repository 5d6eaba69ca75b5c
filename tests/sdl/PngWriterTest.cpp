/*
 * Checks the PNG writer by a round trip: a tiny image with known bytes is written into a temporary
 * directory, decoded by SDL_image and compared byte for byte. Decoding yields RGBA whatever was
 * written, so RGB input is compared after an opaque alpha is added to it. Refused input is judged
 * by the return value, the error text and the directory staying empty.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/TempDir.h"
#include "platform/sdl/PngWriter.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

// The file decoded by SDL_image, as tightly packed RGBA rows; empty when it does not load.
std::vector<std::uint8_t> DecodeRgba(const std::string& path, int* width, int* height) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) return {};
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  *width = rgba->w;
  *height = rgba->h;
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < rgba->h; ++y) {
    // A surface's rows may be padded, so they start pitch bytes apart and just the first w * 4
    // bytes of each are kept.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    pixels.insert(pixels.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return pixels;
}

// A 3 x 2 image whose every pixel differs, so a swapped channel, row or column shows.
std::vector<std::uint8_t> TestImage(int bytesPerPixel) {
  std::vector<std::uint8_t> pixels;
  for (int i = 0; i < 6; ++i) {
    pixels.push_back(static_cast<std::uint8_t>(10 + i));
    pixels.push_back(static_cast<std::uint8_t>(100 + i));
    pixels.push_back(static_cast<std::uint8_t>(200 + i));
    // Alpha runs from 0 to 200 in steps of 40, so the first pixel is fully transparent and shows
    // whether its colour 10, 100, 200 survives.
    if (bytesPerPixel == 4) pixels.push_back(static_cast<std::uint8_t>(40 * i));
  }
  return pixels;
}

std::vector<std::uint8_t> WithOpaqueAlpha(const std::vector<std::uint8_t>& rgb) {
  std::vector<std::uint8_t> rgba;
  // Needs whole triples: the 18 bytes of a 3 x 2 image become 24.
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  }
  return rgba;
}

TEST(PngWriter, WritesPixelsThatDecodeToTheSameImage) {
  test::TempDir dir;
  const std::pair<PixelLayout, std::vector<std::uint8_t>> cases[] = {
      {PixelLayout::Rgb, TestImage(3)}, {PixelLayout::Rgba, TestImage(4)}};
  for (const auto& [layout, pixels] : cases) {
    SCOPED_TRACE(layout == PixelLayout::Rgb ? "rgb" : "rgba");
    const std::string path = dir / "shot.png";
    std::string error;
    ASSERT_TRUE(PngWriter::Write(path, pixels, 3, 2, layout, &error)) << error;
    int width = 0;
    int height = 0;
    // DecodeRgba fills width and height here, before they are checked below; when loading fails
    // they stay 0.
    EXPECT_EQ(DecodeRgba(path, &width, &height),
              layout == PixelLayout::Rgb ? WithOpaqueAlpha(pixels) : pixels);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
  }
}

TEST(PngWriter, RefusesBadInputWithAReasonAndWritesNothing) {
  test::TempDir dir;
  const std::vector<std::uint8_t> pixels = TestImage(3);
  struct Case {
    const char* name;
    std::string path;
    int width;
    int height;
  };
  // The third case needs 4 * 2 * 3 = 24 bytes, but the buffer holds 18.
  const Case cases[] = {
      {"zero width", dir / "a.png", 0, 2},
      {"negative height", dir / "a.png", 3, -2},
      {"buffer too small", dir / "a.png", 4, 2},
      {"missing directory", dir / "missing/a.png", 3, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(PngWriter::Write(c.path, pixels, c.width, c.height, PixelLayout::Rgb, &error));
    EXPECT_FALSE(error.empty());
  }
  // Checked after all the cases, so a leftover temporary file from one of them fails it too.
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

}  // namespace
}  // namespace vt
