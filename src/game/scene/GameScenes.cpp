#include "game/scene/GameScenes.h"

#include "engine/Engine.h"
#include "game/scene/DemoScene.h"

namespace vt::game {

std::string RegisterScenes(Engine& engine) {
  engine.RegisterScene(DemoScene::kName, DemoScene::Build);
  return DemoScene::kName;
}

std::string CurrentState(const Engine&) {
  // The demo has no run of its own: it never leaves the boot state.
  return "boot";
}

}  // namespace vt::game
