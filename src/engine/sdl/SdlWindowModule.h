/*
 * Implements the WindowModule interface with SDL-backed classes. Its only state is the picture
 * writer, so one const instance can serve the whole program.
 */
#pragma once
// The windowed backend's services on SDL2, as the program reaches them through the module.
#include "engine/sdl/WindowModule.h"
#include "platform/sdl/PngWriter.h"

namespace vt {

class SdlWindowModule final : public WindowModule {
 public:
  std::unique_ptr<Backend> OpenWindow(const SdlWindowOptions& options,
                                      std::string* error) const override;
  std::unique_ptr<AudioOutput> OpenAudio() const override;
  std::unique_ptr<Vibration> MakeVibration() const override;
  std::unique_ptr<UrlOpener> MakeUrlOpener() const override;
  PictureWriter& pictures() const override;
  bool ShowErrorDialog(const std::string& title, const std::string& message) const override;
  std::string PerUserDir(std::string* error) const override;
  bool IsKeyName(std::string_view name) const override;
  // `out` is written only when the result is Read; after any other result it keeps what it had.
  ImageRead RasteriseImage(const std::string& path, int w, int h, Image& out,
                           std::string* reason) const override;

 private:
  // Mutable because pictures() is const yet hands out a writable reference.
  mutable PngWriter pictures_;
};

}  // namespace vt
