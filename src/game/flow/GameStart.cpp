/*
 * Leaves the boot scene for the game scene: Start launches a coroutine that keeps the loaded scene
 * waiting until its progress reaches 0.9, then releases it.
 */
#include "game/flow/GameStart.h"

#include "engine/core/Engine.h"
#include "game/core/Tags.h"

namespace vt::game {

void GameStart::Start() { StartRoutine(LoadGame()); }

vt::Routine GameStart::LoadGame() {
  co_await vt::WaitSeconds{0.5f};
  auto load = vt::Engine::Get().LoadSceneAsync(names::kGameScene);
  load->allowSceneActivation = false;
  while (!load->isDone) {
    if (load->progress >= 0.9f) load->allowSceneActivation = true;
    co_await vt::WaitSeconds{0.1f};
  }
}

}  // namespace vt::game
