/*
 * Puts an Engine together from its services, systems, random seed and scenes, and offers a way to
 * press a button by object name. Make checks content as it goes and gives up at the first fault,
 * with the reason in *error. Systems are added in the order they take their turn in a frame, so
 * moving an AddSystem call changes behaviour, not just layout.
 */
#include "game/scene/GameEngine.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/NullBackend.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "game/ads/AdOverlay.h"
#include "game/scene/GameScenes.h"
#include "platform/ads/SimulatedAdMediation.h"

namespace vt::game {

// error must point to a string, since it is written without a test. The engine owns the backend
// and audio passed in, but ads stays the caller's.
std::unique_ptr<Engine> GameEngine::Make(const Services& services, SimulatedAdMediation* ads,
                                         std::unique_ptr<Backend> backend,
                                         std::unique_ptr<AudioOutput> audio, uint64_t seed,
                                         std::string* error) {
  // Content errors stop the game before it starts, rather than showing a broken scene.
  std::string animError = AnimatorControllerLibrary::Shared().CheckAll();
  if (!animError.empty()) {
    *error = animError;
    return nullptr;
  }
  auto engine = std::make_unique<Engine>();
  engine->services() = services;
  engine->AddSystem(std::make_unique<PhysicsWorld>());
  engine->AddSystem(std::make_unique<UISystem>());
  engine->AddSystem(std::make_unique<AnimationSystem>());
  auto sound = std::make_unique<AudioSystem>(std::move(audio));
  std::string clipsError = sound->LoadClips();
  // The clips are loaded before the system is handed over, while its pointer is still held here.
  if (!clipsError.empty()) {
    *error = clipsError;
    return nullptr;
  }
  engine->AddSystem(std::move(sound));
  // The renderer is added even with nothing to draw on, so the set of systems is the same for
  // every runner.
  if (!backend) backend = std::make_unique<NullBackend>();
  engine->AddSystem(std::make_unique<Renderer>(std::move(backend)));
  engine->random().Seed(seed);
  if (ads) {
    Engine* e = engine.get();
    // The callback keeps plain pointers: e stays good because the engine itself holds the
    // callback, but ads must live as long as the engine runs. Unscaled time is used so that ad
    // delivery does not depend on the game's time scale.
    engine->SetBetweenFrames([e, ads] { ads->Pump(e->time().unscaledTime); });
    if (!AdOverlay::Create(engine->survivors(), *ads, error)) return nullptr;
  }
  RegisterScenes(*engine);
  return engine;
}

bool GameEngine::ClickButton(Engine& engine, const std::string& objectName) {
  // The tests run left to right, so a missing object or a missing UI system gives false before
  // Click is reached.
  GameObject* obj = engine.Find(objectName);
  auto* ui = engine.GetSystem<UISystem>();
  return obj && ui && ui->Click(*obj);
}

}  // namespace vt::game
