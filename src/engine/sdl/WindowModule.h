#pragma once
// What the windowed backend gives the program: the window and its drawing, the sound, the
// device services SDL knows (vibration, web links, the per-user folder, dialogs) and picture
// files. The desktop program opens it as a loadable module (libvantrel_window.so beside the
// program) the first time it needs one of these, so the headless game and the tools that write
// no picture never load SDL; the browser build links it in. The module's entry point is
// vantrel_window_module(). Nothing here includes SDL.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/SdlBackend.h"

namespace vt {

class AudioOutput;
class PictureWriter;
class UrlOpener;
class Vibration;

class WindowModule {
 public:
  // The outcome of RasteriseImage.
  enum class ImageRead { Read, Missing, Unreadable, Unscalable };
  // An image in memory: straight-alpha RGBA, rows top to bottom, tightly packed.
  struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
  };

  virtual ~WindowModule() = default;

  // Opens the window (SdlBackend::Open).
  virtual std::unique_ptr<Backend> OpenWindow(const SdlWindowOptions& options,
                                              std::string* error) const = 0;
  // Opens the audio device (MixerOutput::Open); null when there is none.
  virtual std::unique_ptr<AudioOutput> OpenAudio() const = 0;
  // The device's vibration (SdlVibration).
  virtual std::unique_ptr<Vibration> MakeVibration() const = 0;
  // Opens web addresses in the desktop's browser (SdlUrlOpener).
  virtual std::unique_ptr<UrlOpener> MakeUrlOpener() const = 0;
  // Writes PNG files (PngWriter); lives as long as the module.
  virtual PictureWriter& pictures() const = 0;
  // A modal message with one button (ErrorDialog::Show).
  virtual bool ShowErrorDialog(const std::string& title, const std::string& message) const = 0;
  // The per-user data folder (SdlPaths::PerUserDir).
  virtual std::string PerUserDir(std::string* error) const = 0;
  // True when the window reports some key by exactly this name (IsKeyName).
  virtual bool IsKeyName(std::string_view name) const = 0;
  // Reads the image file at path rasterised at w x h (an SVG drawn at that size, any other
  // image scaled; 0 x 0 is its own size). Anything but Read sets *reason (SDL's words).
  virtual ImageRead RasteriseImage(const std::string& path, int w, int h, Image& out,
                                   std::string* reason) const = 0;
};

}  // namespace vt

// The module's entry point: the one backend, alive for the rest of the process.
extern "C" const vt::WindowModule* vantrel_window_module();
