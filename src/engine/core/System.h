#pragma once
// A subsystem of the engine (physics, UI, animation, audio, drawing). The engine calls these
// at fixed places of every frame (Engine::Frame), in the order the systems were added:
//   between-frames function -> clocks -> input read (pause hooks) -> BeginFrame
//   -> first-frame hooks -> FixedStep (x N, each with its contacts) -> frame hooks
//   -> timed calls, routines -> Animate -> Draw -> routines at end of frame -> Present
//   -> deferred destruction -> store commit -> EndFrame -> scene switch or background build
#include <string>

namespace vt {

class Scene;

class System {
 public:
  virtual ~System() = default;
  virtual std::string name() const = 0;
  // After the frame's input was read, before any hook (buttons read the pointer here).
  virtual void BeginFrame() {}
  // One fixed physics step of dt scaled seconds; contact hooks are delivered inside.
  virtual void FixedStep(float /*dt*/) {}
  // Advances animators by the scaled frame time and fires their events.
  virtual void Animate(float /*dt*/) {}
  // Draws the frame (does nothing headless).
  virtual void Draw() {}
  // Shows the drawn frame.
  virtual void Present() {}
  // After deferred destruction and before a pending scene switch.
  virtual void EndFrame() {}
  // A scene became live (its objects were created and enabled).
  virtual void SceneLoaded(Scene&) {}
};

}  // namespace vt
