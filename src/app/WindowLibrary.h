#pragma once
// Where the program finds the windowed backend (engine/sdl/WindowModule.h). On the desktop it
// is the loadable module libvantrel_window.so beside the program, opened the first time the
// program needs it and kept open for the rest of the process; the headless game and the tools
// that write no picture never open it, so SDL and its libraries are not loaded at all. The
// browser build links it in.
#include <cstdint>
#include <span>
#include <string>

#include "platform/device/PictureWriter.h"

namespace vt {

class WindowModule;

struct WindowLibrary {
  // The module's file name.
  static constexpr const char* kFileName = "libvantrel_window.so";

  // The backend, opened on the first call; null with *error (naming the file and why) when
  // the module is missing or cannot be loaded. Later calls give the same answer.
  static const WindowModule* Open(std::string* error);
  // Opens the module from that file (Open uses the one beside the program).
  static const WindowModule* OpenFile(const std::string& path, std::string* error);
  // Writes a PNG through the backend's picture writer; false with *error when the module or
  // the file cannot be.
  static bool WritePng(const std::string& path, std::span<const std::uint8_t> pixels, int width,
                       int height, PixelLayout layout, std::string* error);
};

}  // namespace vt
