#pragma once
// One per-theme button of the theme menu (an element of UIHandlerHome::themeBtn, theme id n at
// index n). Its look is recomputed from the stored keys at every ResetThemeMenu: a "level"
// theme turns owned once the stored level reaches themeLevelNo, a "coin" theme is bought, an
// "ads" theme is won with a video. Its controls call the click methods below by name.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt {
class Text;
}

namespace vt::game {

class ThemeUnlock : public vt::BehaviourOf<ThemeUnlock> {
 public:
  std::string unlockType = "level";  // "level", "coin" or "ads"
  int coinVal = 0;                   // the price of a "coin" button
  int themeId = 0;                   // the button's theme id
  int themeLevelNo = 0;              // the level from which a "level" theme is owned
  vt::ObjectRef levelTxt;            // the caption of a "level" button not yet reached
  vt::ObjectRef themeAdBtn;          // the video control of an "ads" button
  vt::ObjectRef themeCoinBtn;        // the buy control of a "coin" button
  vt::ObjectRef selectBtn;           // the select control, shown once the theme is owned
  vt::Ref<vt::Text> selectTxt;       // its caption: "USE", or "IN USE" for the theme in use

  // Creation: the theme's ownership key, 0 when missing.
  void Awake() override;
  void Describe(nlohmann::json& out) const override;

  // Recomputes the button's look (and stores an owned theme as owned).
  void ResetThemeMenu();

  // The controls: buy with coins; arm the theme reward and request its video; select.
  void CoinBtnClick();
  void AdBtnClick();
  void SelectBtnClick();

  static constexpr vt::Method<ThemeUnlock> kMethods[] = {
      {"ResetThemeMenu", &ThemeUnlock::ResetThemeMenu},
      {"CoinBtnClick", &ThemeUnlock::CoinBtnClick},
      {"AdBtnClick", &ThemeUnlock::AdBtnClick},
      {"SelectBtnClick", &ThemeUnlock::SelectBtnClick},
  };

 private:
  void ShowOwned(vt::ObjectRef& control);
};

}  // namespace vt::game
