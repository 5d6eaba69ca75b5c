/*
 * Connects the engine to the real window, clock and screen. MakeGameEngine opens the window and
 * sound unless the run is headless, and passes their ownership to the game's engine. PollWindow
 * and PaceFrame are for each frame, before and after the game's work, and CaptureNextFrame leaves
 * a request that the renderer answers later.
 */
#include "app/EngineSetup.h"

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/FrameLimiter.h"
#include "engine/render/Renderer.h"
#include "app/WindowLibrary.h"
#include "engine/sdl/WindowModule.h"
#include "game/scene/GameEngine.h"

namespace vt {

std::unique_ptr<Engine> EngineSetup::MakeGameEngine(const Services& services,
                                                    SimulatedAdMediation* ads, bool headless,
                                                    uint64_t seed, std::string* error,
                                                    RendererChoice renderer) {
  // Both stay null in a headless run and are passed on that way.
  std::unique_ptr<Backend> backend;
  std::unique_ptr<AudioOutput> audio;
  if (!headless) {
    const WindowModule* sdl = WindowLibrary::Open(error);
    if (!sdl) return nullptr;
    SdlWindowOptions window;
    window.renderer = renderer;
    backend = sdl->OpenWindow(window, error);
    if (!backend) return nullptr;
    // Unlike the window, the result is not checked here, so missing sound does not by itself end
    // the start.
    audio = sdl->OpenAudio();
  }
  return game::GameEngine::Make(services, ads, std::move(backend), std::move(audio), seed, error);
}

void EngineSetup::PollWindow(Engine& engine, Input& input) {
  // An engine without a Renderer is left alone, and the input stays as it was.
  if (auto* r = engine.GetSystem<Renderer>()) r->backend().PollEvents(input);
}

void EngineSetup::PaceFrame(Engine& engine) {
  // Sleeps out the rest of the frame.
  static FrameLimiter limiter(60, WallSeconds, [](double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
  });
  // Also with vsync: a faster display would otherwise run the game faster than its target.
  limiter.SetFrameRate(engine.time().targetFrameRate);
  limiter.Wait();
}

double EngineSetup::WallSeconds() {
  // Zero is the moment of the first call. The steady clock does not jump when the system time is
  // changed, so differences between two calls are not negative.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void EngineSetup::CaptureNextFrame(Engine& engine, std::string path,
                                   std::shared_ptr<std::string> error) {
  *error = "no drawn frame to capture (the game runs headless)";
  auto* r = engine.GetSystem<Renderer>();
  if (!r) return;
  // The callback runs after this function has returned, so it owns the path and shares the error
  // string. Until it has written the file, *error keeps the text set above, and a frame that never
  // comes counts as a failure.
  r->RequestCapture([path = std::move(path), error = std::move(error)](
                        bool ok, const std::vector<uint8_t>& rgb, int w, int h) {
    if (!ok) return;
    std::string why;
    *error = WindowLibrary::WritePng(path, rgb, w, h, PixelLayout::Rgb, &why) ? "" : why;
  });
}

}  // namespace vt
