/*
 * Saves a pixel buffer as PNG in three steps: check that the size fits the buffer, wrap the buffer
 * in an SDL surface without copying it, then save to a temporary file and rename that into place.
 * Each failing step sets *error and leaves an existing file at the target path untouched.
 */
#include "platform/sdl/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace vt {
namespace {

bool CheckSize(std::size_t bytes, int width, int height, int bytesPerPixel, std::string* error) {
  if (width <= 0 || height <= 0) {
    *error = "the image is empty (" + std::to_string(width) + " x " + std::to_string(height) + ")";
    return false;
  }
  // Keeps the row length, width times bytes per pixel, within int, as SDL takes it. For 4 bytes
  // per pixel the widest image is 536870911 pixels.
  if (width > std::numeric_limits<int>::max() / bytesPerPixel) {
    *error = "the image is too wide";
    return false;
  }
  // Rows have no padding, so a 2 x 2 RGB image needs exactly 12 bytes.
  std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                         static_cast<std::size_t>(bytesPerPixel);
  if (bytes != expected) {
    *error = "the buffer holds " + std::to_string(bytes) + " bytes, the image needs " +
             std::to_string(expected);
    return false;
  }
  return true;
}

}  // namespace

bool PngWriter::Write(const std::string& path, std::span<const std::uint8_t> pixels, int width,
                      int height, PixelLayout layout, std::string* error) {
  const int bytesPerPixel = layout == PixelLayout::Rgb ? 3 : 4;
  if (!CheckSize(pixels.size(), width, height, bytesPerPixel, error)) return false;
  // Both formats name the byte order in memory, so the channels come out right on little and big
  // endian machines.
  const Uint32 format = layout == PixelLayout::Rgb ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
  // SDL only reads the pixels of a surface that is saved, so dropping const is safe here.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height,
                                         bytesPerPixel * 8, width * bytesPerPixel, format);
  if (surface == nullptr) {
    *error = std::string("cannot wrap the pixels: ") + SDL_GetError();
    return false;
  }
  // The temporary file lies in the target's own directory, so the rename stays within one file
  // system.
  const std::string partial = path + ".tmp";
  bool saved = IMG_SavePNG(surface, partial.c_str()) == 0;
  // The SDL error is read before the surface is freed, so no later SDL call can replace it.
  if (!saved) *error = "cannot write " + path + ": " + SDL_GetError();
  SDL_FreeSurface(surface);
  if (saved && std::rename(partial.c_str(), path.c_str()) != 0) {
    *error = "cannot write " + path + ": " + std::strerror(errno);
    saved = false;
  }
  if (!saved) std::remove(partial.c_str());
  return saved;
}

}  // namespace vt
