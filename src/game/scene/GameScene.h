#pragma once
// "Vantrel_GameScene": the level, the run, the in-game screens and the home screen together.
// Build makes the world (SceneWorld), the templates the run copies (SceneTemplates) and the
// screens read from assets/ui/ (SceneCanvas), and wires each controller where the objects it
// is given are made.
#include <string>

namespace vt {
class Scene;
}

namespace vt::game {

struct GameScene {
  // Builds the scene. Land templates, hand-made levels and screens come from assets/
  // (GameContent); a content error is reported by CheckContent before the game starts.
  static void Build(Scene& scene);
  // "" when every land template, hand-made level and screen loads and the screens hold what
  // the scene wires, else the first error (file, line, what is wrong).
  static std::string CheckContent();
};

}  // namespace vt::game
