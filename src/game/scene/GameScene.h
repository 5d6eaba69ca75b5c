#pragma once
// "Vantrel_GameScene": the level, the run, the in-game screens and the home screen together.
// Every scene object the game finds by name or tag, every template it copies and every wire
// between its controllers is made here.
#include <string>

namespace vt {
class Scene;
}

namespace vt::game {

struct GameScene {
  // Builds the scene. Land templates and hand-made levels come from assets/; a content error is
  // reported by CheckContent before the game starts.
  static void Build(Scene& scene);
  // "" when every land template and hand-made level loads, else the first error (file, line,
  // what is wrong).
  static std::string CheckContent();
};

}  // namespace vt::game
