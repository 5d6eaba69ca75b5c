#include "game/scene/BootScene.h"

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Scene.h"
#include "game/core/Tags.h"
#include "game/flow/GameStart.h"
#include "game/flow/SessionHandler.h"
#include "game/scene/SceneParts.h"
#include "game/scene/Palette.h"

namespace vt::game {

void BootScene::Build(Scene& s) {
  GameObject& cam = parts::Object(s, names::kMainCamera);
  auto& camera = cam.AddComponent<Camera>();
  camera.size = 10;
  camera.background = palette::kSky;
  parts::Object(s, "GameStart").AddComponent<GameStart>();
  parts::Object(s, "SessionHandler").AddComponent<SessionHandler>();
  GameObject& canvas = parts::Object(s, "BootCanvas");
  canvas.AddComponent<Canvas>();
  parts::Label(s, "BootTitle", canvas, {0.5f, 0.5f}, {0, 120}, {1000, 240}, "Vantrel", 150);
}

}  // namespace vt::game
