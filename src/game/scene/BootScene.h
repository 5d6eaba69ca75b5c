#pragma once
// The boot scene: the loader that brings in the game scene, the session that outlives it, and
// a title on the sky colour while the game scene loads.
namespace vt {
class Scene;
}

namespace vt::game {

struct BootScene {
  static void Build(Scene& scene);
};

}  // namespace vt::game
