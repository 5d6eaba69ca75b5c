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

// Registers the scenes; returns the name of the one to start with.
std::string RegisterScenes(Engine& engine);

// "boot" until the game scene waits for the tap ("ready"), then "running", "win" or "loss".
std::string CurrentState(const Engine& engine);

}  // namespace vt::game
