/*
 * Puts a camera, the GameStart and SessionHandler objects and the boot screen's layout into the
 * scene.
 */
#include "game/scene/BootScene.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Scene.h"
#include "game/core/Tags.h"
#include "game/flow/GameStart.h"
#include "game/flow/SessionHandler.h"
#include "game/scene/SceneParts.h"
#include "game/scene/GameContent.h"
#include "game/scene/Palette.h"
#include "game/scene/ScreenBuilder.h"

namespace vt::game {

void BootScene::Build(Scene& s) {
  GameObject& cam = parts::Object(s, names::kMainCamera);
  auto& camera = cam.AddComponent<Camera>();
  camera.size = 10;
  camera.background = palette::kSky;
  parts::Object(s, "GameStart").AddComponent<GameStart>();
  parts::Object(s, "SessionHandler").AddComponent<SessionHandler>();
  // The first GameContent::Shared call reads the lands, levels and other screens too, not just
  // this one; a boot layout that did not load comes back empty.
  ScreenBuilder::Build(s, GameContent::Shared().Screen("boot"), nullptr, nullptr);
}

}  // namespace vt::game
