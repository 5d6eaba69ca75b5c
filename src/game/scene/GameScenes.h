#pragma once
// Every scene of the game, registered with the engine, and the flow state the command line
// stops at (--until) and the state dump reports.
#include <string>

namespace vt {
class Engine;
}

namespace vt::game {

// "" when the game's content (land templates, hand-made levels, screens) loads, else the first
// error, naming the file and the line: the game refuses to start on it.
std::string CheckContent();

// "" when every scene of the game, built aside, calls only methods that exist from its buttons
// and animator events (Engine::CheckSceneMethods), and so do the survivors the engine was made
// with; else the first name that does not resolve, naming the scene, the object, the
// component and the method: the game refuses to start on it. The scenes must be registered.
std::string CheckScenes(Engine& engine);

// Registers the scenes; returns the name of the one to start with.
std::string RegisterScenes(Engine& engine);

// "boot" until the game scene waits for the tap ("ready"), then "running", "win" or "loss".
std::string CurrentState(const Engine& engine);

}  // namespace vt::game
