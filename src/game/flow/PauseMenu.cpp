#include "game/flow/PauseMenu.h"

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/core/SceneObjects.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/home/UIHandlerHome.h"
#include "platform/core/Log.h"

namespace vt::game {
void PauseMenu::OnApplicationPause(bool paused) {
  if (paused) Pause();
}

void PauseMenu::Update() {
  vt::Input& input = vt::Engine::Get().input();
  if (paused_) {
    // The raw press: while paused the pause screen is modal, which blocks the game's pointer.
    if (input.RawPointerDown()) Resume();
    return;
  }
  if (input.KeyUp("escape")) Back();
}

void PauseMenu::Pause() {
  if (paused_) return;
  vt::Engine& e = vt::Engine::Get();
  scaleBefore_ = e.time().timeScale;
  e.SetTimeScale(0);
  paused_ = true;
  SetModal(true);
  SetShown(overlay, true);
  vt::Log("paused");
}

bool PauseMenu::TakesPress() const {
  const vt::Input& input = vt::Engine::Get().input();
  return input.PointerDown() && (paused_ || resumedAt_ == vt::Engine::Get().time().frameCount);
}

void PauseMenu::Resume() {
  paused_ = false;
  resumedAt_ = vt::Engine::Get().time().frameCount;
  vt::Engine& e = vt::Engine::Get();
  e.SetTimeScale(scaleBefore_);  // a pause block's pause under it waits for a press of its own
  SetShown(overlay, false);
  SetModal(false);
  vt::Log("resumed");
}

// Modal while paused, so that over a modal screen (a shop, the skin offer) the resuming press
// still lands on the pause screen and clicks nothing underneath.
void PauseMenu::SetModal(bool modal) {
  if (auto* canvas = gameObject().GetComponent<vt::Canvas>()) canvas->modal = modal;
}

void PauseMenu::Back() {
  UIHandler* ui = uihandler.get();
  if (!ui) return;
  if (IsShown(ui->skinPopupMenu)) {
    ui->HidePopupMenu();  // the back key declines the skin offer
  } else if (IsShown(ui->ratemenu)) {
    ui->ClickOnRateLaterBtn();
  } else if (IsShown(ui->winmenu) || IsShown(ui->reloadmenu)) {
    ui->ReloadLevelOnWinOrLose();
  } else if (ui->isplay) {
    Pause();
  } else if (UIHandlerHome* home = FindComponent<UIHandlerHome>(names::kUIHandlerHome);
             home && home->CloseTopMenu()) {
    // the back key closed the home menu on top
  } else if (IsShown(ui->startbtn)) {
    vt::Engine::Get().input().quitRequested = true;
  }
}

void PauseMenu::Describe(nlohmann::json& out) const { VANTREL_FIELDS(out, paused_, scaleBefore_); }

}  // namespace vt::game
