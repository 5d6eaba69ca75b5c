#pragma once
// The game's engine as every runner makes it, whatever draws and sounds it: the headless game,
// the tools and the tests use it with nothing to draw on; the window adds its own backend.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "engine/render/Backend.h"

namespace vt {
class Engine;
class SimulatedAdMediation;
struct Services;
}  // namespace vt

namespace vt::game {

struct GameEngine {
  // The services, the subsystems in their frame order (physics, UI, animation, audio, drawing),
  // the seeded generator and the game's scenes registered (none loaded yet). With simulated ads,
  // their overlay and their delivery between frames too. backend null: nothing is drawn (a null
  // backend); audio null: silent. Null with *error when the content of a system is broken (the
  // animator controllers, the sound clips, the ad overlay's screen).
  static std::unique_ptr<Engine> Make(const Services& services, SimulatedAdMediation* ads,
                                      std::unique_ptr<Backend> backend,
                                      std::unique_ptr<AudioOutput> audio, uint64_t seed,
                                      std::string* error);
  // Presses and releases the button on the named active object; false if there is none.
  static bool ClickButton(Engine& engine, const std::string& objectName);
};

}  // namespace vt::game
