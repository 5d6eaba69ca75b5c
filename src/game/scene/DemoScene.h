#pragma once
// A small scene that shows the engine at work until the game's own scene exists: boxes that
// fall onto a floor, a title, and a button that drops another box.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"

namespace vt {
class Scene;
class Text;
}  // namespace vt

namespace vt::game {

struct DemoScene {
  static constexpr const char* kName = "Demo";
  static void Build(Scene& scene);
};

// Drops a copy of the box template from above, where the pointer is not.
class DemoDropper : public BehaviourOf<DemoDropper> {
 public:
  ObjectRef boxTemplate;
  Ref<Text> counter;
  int dropped = 0;

  void Drop();
  void Describe(nlohmann::json& out) const override;
  static constexpr Method<DemoDropper> kMethods[] = {{"Drop", &DemoDropper::Drop}};
};

}  // namespace vt::game
