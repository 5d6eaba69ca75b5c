#include "app/EngineSetup.h"

#include <chrono>
#include <thread>

#include "app/AdOverlay.h"
#include "engine/AnimationSystem.h"
#include "engine/AnimatorControllerLibrary.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/FrameLimiter.h"
#include "engine/NullBackend.h"
#include "engine/PhysicsWorld.h"
#include "engine/Renderer.h"
#include "engine/UISystem.h"
#include "engine/sdl/MixerOutput.h"
#include "engine/sdl/SdlBackend.h"
#include "game/scene/GameScenes.h"
#include "platform/PngWriter.h"
#include "platform/SimulatedAdMediation.h"

namespace vt {

std::unique_ptr<Engine> EngineSetup::MakeGameEngine(const Services& services,
                                                    SimulatedAdMediation* ads, bool headless,
                                                    uint64_t seed, std::string* error,
                                                    RendererChoice renderer) {
  auto engine = std::make_unique<Engine>();
  engine->services() = services;
  if (!AddSystems(*engine, headless, error, renderer)) return nullptr;
  engine->random().Seed(seed);
  if (ads) {
    Engine* e = engine.get();
    engine->SetBetweenFrames([e, ads] { ads->Pump(e->time().unscaledTime); });
    if (!AdOverlay::Create(engine->survivors(), *ads, error)) return nullptr;
  }
  game::RegisterScenes(*engine);
  return engine;
}

bool EngineSetup::AddSystems(Engine& engine, bool headless, std::string* error,
                             RendererChoice renderer) {
  std::unique_ptr<Backend> backend;
  if (headless) {
    backend = std::make_unique<NullBackend>();
  } else {
    SdlWindowOptions window;
    window.renderer = renderer;
    backend = SdlBackend::Open(window, error);
    if (!backend) return false;
  }
  // Content errors stop the game before it starts, rather than showing a broken scene.
  std::string animError = AnimatorControllerLibrary::Shared().CheckAll();
  if (!animError.empty()) {
    *error = animError;
    return false;
  }
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  engine.AddSystem(std::make_unique<UISystem>());
  engine.AddSystem(std::make_unique<AnimationSystem>());
  auto audio = std::make_unique<AudioSystem>(headless ? nullptr : MixerOutput::Open());
  std::string clipsError = audio->LoadClips();
  if (!clipsError.empty()) {
    *error = clipsError;
    return false;
  }
  engine.AddSystem(std::move(audio));
  engine.AddSystem(std::make_unique<Renderer>(std::move(backend)));
  return true;
}

void EngineSetup::PollWindow(Engine& engine, Input& input) {
  if (auto* r = engine.GetSystem<Renderer>()) r->backend().PollEvents(input);
}

bool EngineSetup::ClickButton(Engine& engine, const std::string& objectName) {
  GameObject* obj = engine.Find(objectName);
  auto* ui = engine.GetSystem<UISystem>();
  return obj && ui && ui->Click(*obj);
}

void EngineSetup::PaceFrame(Engine& engine) {
  // Sleeps out the rest of the frame.
  static FrameLimiter limiter(60, WallSeconds,
                              [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); });
  // Also with vsync: a faster display would otherwise run the game faster than its target.
  limiter.SetFrameRate(engine.time().targetFrameRate);
  limiter.Wait();
}

double EngineSetup::WallSeconds() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void EngineSetup::CaptureNextFrame(Engine& engine, std::string path,
                                   std::shared_ptr<std::string> error) {
  *error = "no drawn frame to capture (the game runs headless)";
  auto* r = engine.GetSystem<Renderer>();
  if (!r) return;
  r->RequestCapture([path = std::move(path), error](bool ok, const std::vector<uint8_t>& rgb,
                                                    int w, int h) {
    if (!ok) return;
    std::string why;
    *error = PngWriter::Write(path, rgb, w, h, PixelLayout::Rgb, &why) ? "" : why;
  });
}

}  // namespace vt
