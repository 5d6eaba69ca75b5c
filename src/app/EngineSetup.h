#pragma once
// Adds the engine's subsystems in their frame order: physics, UI, animation, audio, drawing.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/sdl/SdlBackend.h"

namespace vt {
class Engine;
class Input;
class SimulatedAdMediation;
struct Services;

struct EngineSetup {
  // The game's engine as every runner makes it: the services, the subsystems, the seeded
  // generator and the game's scenes registered (none loaded yet). With simulated ads, their
  // overlay and their delivery between frames too. Null with *error when a system cannot start.
  // The window (not headless) draws as `renderer` says.
  static std::unique_ptr<Engine> MakeGameEngine(const Services& services, SimulatedAdMediation* ads,
                                                bool headless, uint64_t seed, std::string* error,
                                                RendererChoice renderer = RendererChoice::Auto);
  // headless: a null drawing backend and silent audio; no window.
  static bool AddSystems(Engine& engine, bool headless, std::string* error,
                         RendererChoice renderer = RendererChoice::Auto);
  // Reads the window's events into the input (nothing headless).
  static void PollWindow(Engine& engine, Input& input);
  // Presses and releases the button on the named active object; false if there is none.
  static bool ClickButton(Engine& engine, const std::string& objectName);
  // Waits out the rest of a frame at the target frame rate (the window's pacing).
  static void PaceFrame(Engine& engine);
  // Seconds of wall time since the program started.
  static double WallSeconds();
  // Writes the next frame as PNG once it is drawn, before it is shown; *error becomes "" when
  // written, else the reason (also headless: there is no drawn frame).
  static void CaptureNextFrame(Engine& engine, std::string path, std::shared_ptr<std::string> error);
};

}  // namespace vt
