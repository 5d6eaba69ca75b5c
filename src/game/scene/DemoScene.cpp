#include "game/scene/DemoScene.h"

#include "engine/Scene.h"

namespace vt::game {

void DemoScene::Build(Scene& scene) { scene.CreateObject("Main Camera"); }

}  // namespace vt::game
