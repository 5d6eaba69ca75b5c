/*
 * Finds the windowed backend once and gives later callers the same answer. Open keeps the outcome
 * in function statics and WritePng goes through it, while OpenFile does the loading and caches
 * nothing itself. The browser build calls the entry function directly.
 */
#include "app/WindowLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <optional>

#include "engine/sdl/WindowModule.h"
#include "platform/device/AssetDir.h"

namespace vt {

const WindowModule* WindowLibrary::Open(std::string* error) {
  // Opened once: the answer, module or reason, holds for the process.
  static const WindowModule* module = nullptr;
  static std::optional<std::string> failure;
  // Both are empty only before the first attempt. A failure is remembered as well, so a module
  // that did not load is not tried again.
  if (!module && !failure) {
    std::string why;
#ifdef __EMSCRIPTEN__
    module = vantrel_window_module();
#else
    module = OpenFile(AssetDir::ProgramDir() + "/" + kFileName, &why);
#endif
    if (!module) failure = why;
  }
  if (!module) *error = *failure;
  return module;
}

const WindowModule* WindowLibrary::OpenFile(const std::string& path, std::string* error) {
#ifdef __EMSCRIPTEN__
  (void)path;
  (void)error;
  return vantrel_window_module();
#else
  // Never closed: SDL's threads and handlers outlive any one caller.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // dlerror describes the latest failure and then forgets it, so it is read right after the call
  // that failed. If the entry function itself returns null, why stays null and the message says
  // that the path gives no backend.
  const char* why = handle ? nullptr : dlerror();
  using Entry = const WindowModule* (*)();
  auto entry = handle ? reinterpret_cast<Entry>(dlsym(handle, "vantrel_window_module")) : nullptr;
  if (handle && !entry) why = dlerror();
  const WindowModule* module = entry ? entry() : nullptr;
  if (!module) {
    *error = std::string("the window and sound module cannot be loaded: ") +
             (why ? why : path + " gives no backend") +
             " (it is built with the game: target vantrel_window)";
  }
  return module;
#endif
}

bool WindowLibrary::WritePng(const std::string& path, std::span<const std::uint8_t> pixels,
                             int width, int height, PixelLayout layout, std::string* error) {
  const WindowModule* sdl = Open(error);
  return sdl && sdl->pictures().WritePng(path, pixels, width, height, layout, error);
}

}  // namespace vt
