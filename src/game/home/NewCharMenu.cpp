/*
 * Turns pointer drags and arrow clicks into a page number and slides the strip towards that page.
 * Update does the work each frame: a press records the start, a drag sets swipeDir, a release
 * changes panelPositionIndex, and the slide then follows the index. The arrow methods only change
 * the index and start the slide.
 */
#include "game/home/NewCharMenu.h"

#include <algorithm>
#include <cmath>
#include "engine/render/Camera.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SceneObjects.h"
#include "game/core/Tags.h"
#include "game/home/HomeLinks.h"
#include "game/home/PanelBehaviour.h"
#include "platform/core/Log.h"

namespace vt::game {

void NewCharMenu::Start() { SetPanelOption(); }

float NewCharMenu::PointerWorldX() const {
  vt::Engine& e = vt::Engine::Get();
  vt::GameObject* cam = e.Find(names::kMainCamera);
  vt::Camera* camera = cam ? cam->GetComponent<vt::Camera>() : nullptr;
  const Vec2 p = e.input().PointerPosition();
  // Without a camera the raw pointer x is used, so the swipe distance is then measured in pointer
  // units.
  return camera ? camera->ScreenToWorld(p).x : p.x;
}

void NewCharMenu::Update() {
  // The menu's canvas is modal, which keeps the pointer from the game: read it raw.
  const vt::Input& in = vt::Engine::Get().input();
  if (in.RawPointerDown()) {
    isPress = true;
    swipeDir = "";
    startTouch = {PointerWorldX(), 0, 0};
  }
  if (isPress) {
    // A press at 5 dragged to 2.5 gives -2.5, a left swipe. Once set, the direction survives a
    // drag back towards the start and changes only past the threshold on the other side.
    const float d = PointerWorldX() - startTouch.x;
    if (d < 0 && std::fabs(d) > kSwipeUnits)
      swipeDir = "left";
    else if (d > 0 && std::fabs(d) > kSwipeUnits)
      swipeDir = "right";
  }
  if (in.RawPointerUp() && isPress) {
    isPress = false;
    if (swipeDir == "left" || swipeDir == "right") {
      // A left swipe goes forward, from page 2 to 3; on page 4 it stays at 4.
      panelPositionIndex = swipeDir == "left" ? std::min(panelPositionIndex + 1, 4)
                                              : std::max(panelPositionIndex - 1, 1);
      canMovePanel = true;
      vt::Log("Panel " + std::to_string(panelPositionIndex));
    }
    SetPanelOption();
    UpdatePanelsAdCoinBtn();
    swipeDir = "";
  }
  if (canMovePanel) {
    if (auto* rect = gameObject().GetComponent<vt::RectTransform>()) {
      // The index is a public field, so it is clamped before it picks an array entry.
      const int page = std::clamp(panelPositionIndex, 1, 4);
      const float target = panelPosX[static_cast<size_t>(page - 1)];
      const float x = rect->anchoredPosition.x;
      // The step shrinks to the remaining distance, so the strip lands exactly: 0 to -1371 takes
      // 22 steps of 60 and one of 51. Later steps are zero, which is why canMovePanel can stay
      // set.
      rect->anchoredPosition.x = x + std::clamp(target - x, -kSlidePerFrame, kSlidePerFrame);
    }
  }
}

void NewCharMenu::LeftBtnClick() {
  panelPositionIndex = std::max(panelPositionIndex - 1, 1);
  canMovePanel = true;
}

void NewCharMenu::RightBtnClick() {
  panelPositionIndex = std::min(panelPositionIndex + 1, 4);
  canMovePanel = true;
}

void NewCharMenu::SetPanelOption() {
  // A page outside the range leaves arrows and dots as they were.
  if (panelPositionIndex < 1 || panelPositionIndex > 4) return;
  SetShown(leftBtn, panelPositionIndex > 1);
  SetShown(rightBtn, panelPositionIndex < 4);
  const vt::ObjectRef* dots[] = {&panel1Option, &panel2Option, &panel3Option, &panel4Option};
  for (int i = 0; i < 4; ++i) SetShown(*dots[i], i + 1 == panelPositionIndex);
}

void NewCharMenu::UpdatePanelsAdCoinBtn() {
  for (size_t i = 0; i < 3 && i < panels.size(); ++i)
    if (PanelBehaviour* p = panels[i].get()) p->UpdatePanelCoinValue();
}

void NewCharMenu::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, isPress, canMovePanel, swipeDir, panelPositionIndex);
}

}  // namespace vt::game
