#pragma once
// One per-skin button of the skin menu (an element of UIHandlerHome::charbtn, skin id n at index
// n-1). Every button decides its look on its first frame from the stored keys, whatever its
// unlock type; a skin won while the scene runs (the egg game, the skin offer) is unlocked from
// outside through UIHandlerHome::SetSkinUnlock. Its controls call the click methods below by
// name; each passes the button's skin id on to UIHandlerHome.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class BirdUnlock : public vt::BehaviourOf<BirdUnlock> {
 public:
  std::string unlockType = "level";  // "level", "coin", "ads", "minigame" or "popup"
  int coinVal = 0;                   // the price of a "coin" button
  int birdId = 0;                    // the button's skin id
  vt::ObjectRef levelTxt;            // caption; hidden once a "minigame" or "popup" skin is owned
  vt::ObjectRef skinAdBtn;           // the video control of an "ads" button
  vt::ObjectRef skinCoinBtn;         // the buy control of a "coin" button
  vt::ObjectRef selectBtn;           // the select control, shown once the skin is owned

  // Creation: the skin's ownership key, 0 when missing.
  void Awake() override;
  // First frame: the button shows itself owned (the selected skin counts as owned and is
  // stored so) or locked, with its buy control ("coin", "ads") while locked.
  void Start() override;
  void Describe(nlohmann::json& out) const override;

  void HideSkinCoinBtn();
  // Shows the select control; a "minigame" or "popup" button also hides its caption.
  void ShowSelectBtn();

  // The controls: buy with coins, arm and request the skin video, select the skin.
  void CoinBtnClick();
  void AdBtnClick();
  void SelectBtnClick();

  static constexpr vt::Method<BirdUnlock> kMethods[] = {
      {"HideSkinCoinBtn", &BirdUnlock::HideSkinCoinBtn},
      {"ShowSelectBtn", &BirdUnlock::ShowSelectBtn},
      {"CoinBtnClick", &BirdUnlock::CoinBtnClick},
      {"AdBtnClick", &BirdUnlock::AdBtnClick},
      {"SelectBtnClick", &BirdUnlock::SelectBtnClick},
  };
};

}  // namespace vt::game
