#pragma once
// Every scene of the game, registered with the engine, and the flow state the command line
// stops at (--until) and the state dump reports.
#include <string>

namespace vt {
class Engine;
}

namespace vt::game {

// Registers the scenes; returns the name of the one to start with.
std::string RegisterScenes(Engine& engine);

// "boot" until the game scene is ready for play, then "ready", "running", "win" or "loss".
std::string CurrentState(const Engine& engine);

}  // namespace vt::game
