#pragma once
// The skin menu's pager: four pages on one strip that slides sideways. A swipe of more than 2
// world units (or an arrow) changes the page; every release refreshes the arrows, the page
// dots and the buy buttons of the pages. It reads the pointer itself, under the menu's modal
// canvas.
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace vt::game {

class PanelBehaviour;

class NewCharMenu : public vt::BehaviourOf<NewCharMenu> {
 public:
  static constexpr float kSwipeUnits = 2;      // world units a swipe must cover
  static constexpr float kSlidePerFrame = 60;  // canvas units the strip moves a frame

  bool isPress = false;       // the pointer is down
  bool canMovePanel = false;  // the strip slides towards the current page
  Vec3 startTouch;            // world point where the pointer went down
  std::string swipeDir;       // "", "left" or "right"
  vt::ObjectRef leftBtn, rightBtn;
  int panelPositionIndex = 1;  // the current page, 1 to 4
  std::array<float, 4> panelPosX{0, -1371, -2742, -4113};
  vt::ObjectRef panel1Option, panel2Option, panel3Option, panel4Option;  // the page dots
  std::vector<vt::Ref<PanelBehaviour>> panels;  // entries 0 to 2 are refreshed on page changes

  void Start() override;
  void Update() override;
  void Describe(nlohmann::json& out) const override;

  void LeftBtnClick();
  void RightBtnClick();
  // Arrows and dots of the current page.
  void SetPanelOption();
  void UpdatePanelsAdCoinBtn();

  static constexpr vt::Method<NewCharMenu> kMethods[] = {
      {"LeftBtnClick", &NewCharMenu::LeftBtnClick},
      {"RightBtnClick", &NewCharMenu::RightBtnClick},
      {"SetPanelOption", &NewCharMenu::SetPanelOption},
      {"UpdatePanelsAdCoinBtn", &NewCharMenu::UpdatePanelsAdCoinBtn},
  };

 private:
  float PointerWorldX() const;
};

}  // namespace vt::game
