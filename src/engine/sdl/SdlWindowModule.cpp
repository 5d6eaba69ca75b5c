/*
 * Passes the program's requests for a window, sound, dialogs and folders on to the SDL classes
 * that serve them. Only RasteriseImage() does its own work: it loads a file into a surface,
 * converts it to RGBA, scales it if needed and copies it out as packed rows. Callers reach all of
 * this through the single module that vantrel_window_module() returns.
 */
#include "engine/sdl/SdlWindowModule.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/sdl/KeyName.h"
#include "engine/sdl/MixerOutput.h"
#include "platform/sdl/ErrorDialog.h"
#include "platform/sdl/SdlPaths.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "platform/sdl/SdlVibration.h"

namespace vt {
namespace {

// Lets every return in RasteriseImage() free the surfaces made so far.
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

std::unique_ptr<Backend> SdlWindowModule::OpenWindow(const SdlWindowOptions& options,
                                                     std::string* error) const {
  return SdlBackend::Open(options, error);
}

std::unique_ptr<AudioOutput> SdlWindowModule::OpenAudio() const { return MixerOutput::Open(); }

std::unique_ptr<Vibration> SdlWindowModule::MakeVibration() const {
  return std::make_unique<SdlVibration>();
}

std::unique_ptr<UrlOpener> SdlWindowModule::MakeUrlOpener() const {
  return std::make_unique<SdlUrlOpener>();
}

PictureWriter& SdlWindowModule::pictures() const { return pictures_; }

bool SdlWindowModule::ShowErrorDialog(const std::string& title, const std::string& message) const {
  return ErrorDialog::Show(title, message);
}

std::string SdlWindowModule::PerUserDir(std::string* error) const {
  return SdlPaths::PerUserDir(error);
}

// The vt:: is needed: a plain IsKeyName would find this member and call itself without end.
bool SdlWindowModule::IsKeyName(std::string_view name) const { return vt::IsKeyName(name); }

WindowModule::ImageRead SdlWindowModule::RasteriseImage(const std::string& path, int w, int h,
                                                        Image& out, std::string* reason) const {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) {
    *reason = SDL_GetError();
    return ImageRead::Missing;
  }
  // The 0 tells SDL_image not to close rw, and the SVG loader does not close it either, so the one
  // close below serves both.
  Surface loaded(path.ends_with(".svg") ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0));
  SDL_RWclose(rw);
  // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which the copy at the
  // end relies on.
  Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)
                      : nullptr);
  if (!rgba) {
    *reason = IMG_GetError();
    return ImageRead::Unreadable;
  }
  if ((w != 0 || h != 0) && (rgba->w != w || rgba->h != h)) {
    Surface scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    // Without this the blit would blend onto the empty target instead of copying colour and alpha
    // unchanged.
    SDL_SetSurfaceBlendMode(rgba.get(), SDL_BLENDMODE_NONE);
    SDL_Rect to{0, 0, w, h};
    if (!scaled || SDL_BlitScaled(rgba.get(), nullptr, scaled.get(), &to) != 0) {
      *reason = SDL_GetError();
      return ImageRead::Unscalable;
    }
    rgba = std::move(scaled);
  }
  out.width = rgba->w;
  out.height = rgba->h;
  const auto row = static_cast<size_t>(rgba->w) * 4;
  out.rgba.resize(row * static_cast<size_t>(rgba->h));
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  // Copied row by row because a surface's rows may be padded: at 3 pixels wide a row holds 12
  // bytes, and with a pitch of 16 the last 4 are skipped.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(out.rgba.data() + row * static_cast<size_t>(y),
                pixels + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), row);
  return ImageRead::Read;
}

}  // namespace vt

extern "C" const vt::WindowModule* vantrel_window_module() {
  // Built on the first call; later calls return the same address, and the caller must not delete
  // it.
  static const vt::SdlWindowModule module;
  return &module;
}
