/*
 * Connects the boot and game scenes to the engine, checks their content and the methods they call,
 * and sums up the progress of a run in one word. RegisterScenes has to run before CheckScenes,
 * which asks the engine for each scene by name. CurrentState finds its two controllers by name on
 * each call and keeps nothing between calls.
 */
#include "game/scene/GameScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/MethodNames.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/run/BirdBehaviour.h"
#include "game/run/BirdManager2.h"
#include "game/scene/BootScene.h"
#include "game/scene/GameScene.h"

namespace vt::game {

std::string CheckContent() { return GameScene::CheckContent(); }

std::string CheckScenes(Engine& engine) {
  for (const char* scene : {names::kBootScene, names::kGameScene}) {
    std::string error = engine.CheckSceneMethods(scene);
    if (!error.empty()) return error;
  }
  // What the engine was made with outside any scene (the simulated ads' overlay).
  std::string error = MethodNames::Check(engine.survivors(), engine.survivors());
  return error.empty() ? "" : "survivors: " + error;
}

std::string RegisterScenes(Engine& engine) {
  engine.RegisterScene(names::kBootScene, BootScene::Build);
  engine.RegisterScene(names::kGameScene, GameScene::Build);
  return names::kBootScene;
}

std::string CurrentState(const Engine& engine) {
  GameObject* uiObj = engine.Find(names::kUIHandler);
  GameObject* bmObj = engine.Find(names::kBirdManager);
  auto* ui = uiObj ? uiObj->GetComponent<UIHandler>() : nullptr;
  auto* bm = bmObj ? bmObj->GetComponent<BirdManager2>() : nullptr;
  // Until both controllers exist and the manager has been reset, their flags say nothing about a
  // run.
  if (!ui || !bm || !bm->isReset) return "boot";
  // Win and loss are tested before isplay, so an ended run is reported as ended even while isplay
  // is still set.
  if (bm->iswin) return "win";
  // Lost: the bird died, or on an imposter level the crew got home first.
  if ((bm->bb && bm->bb->isdead) || bm->isReachedAtHome) return "loss";
  if (ui->isplay) return "running";
  GameObject* start = ui->startbtn.get();
  return start && start->activeInHierarchy() ? "ready" : "boot";
}

}  // namespace vt::game
