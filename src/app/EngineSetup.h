#pragma once
// How the desktop and browser runners make and pace the game's engine: the window, its
// events, its frame pacing and its captures. The window and its sound come from the window
// module (WindowLibrary); a headless engine never opens it.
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
  // The game's engine (game::GameEngine::Make), headless or in a window (SDL's) that draws as
  // `renderer` says, with SDL's audio. Null with *error when a system cannot start.
  static std::unique_ptr<Engine> MakeGameEngine(const Services& services, SimulatedAdMediation* ads,
                                                bool headless, uint64_t seed, std::string* error,
                                                RendererChoice renderer = RendererChoice::Auto);
  // Reads the window's events into the input (nothing headless).
  static void PollWindow(Engine& engine, Input& input);
  // Waits out the rest of a frame at the target frame rate (the window's pacing).
  static void PaceFrame(Engine& engine);
  // Seconds of wall time since the program started.
  static double WallSeconds();
  // Writes the next frame as PNG once it is drawn, before it is shown; *error becomes "" when
  // written, else the reason (also headless: there is no drawn frame).
  static void CaptureNextFrame(Engine& engine, std::string path,
                               std::shared_ptr<std::string> error);
};

}  // namespace vt
