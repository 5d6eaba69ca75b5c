#pragma once
// A small scene that shows the engine at work: boxes falling onto a floor, a text and a
// button that drops another box.
#include <string>

namespace vt {
class Scene;
}

namespace vt::game {

struct DemoScene {
  static constexpr const char* kName = "Demo";
  static void Build(Scene& scene);
};

}  // namespace vt::game
