#pragma once
// The flow controller's smaller screens: the first level's guide and the rate-us panel.
namespace vt {
class GameObject;
class Scene;
}  // namespace vt

namespace vt::game {

class UIHandler;

struct ExtrasScreens {
  // Builds them hidden on the canvas and wires them to the flow controller ui on uiObj. Call
  // after the tap-to-start button: the guide stands above it and takes the taps that land on it.
  static void Build(Scene& s, GameObject& canvas, GameObject& uiObj, UIHandler& ui);
};

}  // namespace vt::game
