#pragma once
// Adds the engine's subsystems in their frame order: physics, UI, animation, audio, drawing.
#include <memory>
#include <string>

namespace vt {
class Engine;
class Input;

struct EngineSetup {
  // headless: a null drawing backend and silent audio; no window.
  static bool AddSystems(Engine& engine, bool headless, std::string* error);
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
