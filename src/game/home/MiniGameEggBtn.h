#pragma once
// One of the nine eggs of the egg mini-game. Each opening of the menu gives it a question-mark
// colour and a coin amount; a click opens it (at most three eggs a turn, each egg once per
// opening) and pays at once: a "coin" egg its amount, a "skin" egg the next mini-game skin (27
// to 32, in order) or 25 coins once all six are owned. Its "mgeggblast" animation calls
// ShowReward at its end, which reveals what the click won.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt {
class Animator;
class ParticleSystem;
class Text;
}  // namespace vt

namespace vt::game {

class UIHandlerHome;

class MiniGameEggBtn : public vt::BehaviourOf<MiniGameEggBtn> {
 public:
  // The mini-game skins, won in this order.
  static constexpr int kFirstSkin = 27;
  static constexpr int kLastSkin = 32;

  vt::Ref<vt::ParticleSystem> eggParticle;   // plays when the egg is opened
  vt::Ref<vt::ParticleSystem> coinParticle;  // plays when coins are paid
  vt::ObjectRef eggImg;                      // the closed egg
  vt::ObjectRef rewardImg;                   // the revealed reward; child 0 shows a won skin
  vt::Ref<vt::Animator> eggBtnAnim;
  std::string rewardType = "coin";  // "coin" or "skin"
  vt::Ref<UIHandlerHome> uihandlerhome;
  vt::Ref<vt::Text> rewardCoinTxt;  // the revealed amount, also the amount paid
  vt::Ref<vt::Text> starTxt;        // the egg game's coin counter
  vt::Ref<vt::Text> qTxt;           // the egg's question mark
  bool clickOnce = false;           // the egg may still be opened in this opening
  bool isCoinOrSkin = true;         // a "skin" egg: true reveals a skin, false pays
  int wonSkin = 0;                  // the skin the click won (0: it paid coins)

  // The amount shown for a draw a in [0, 100): "25", "50", "100", "250" or "500" (a draw
  // outside clamps to the nearest end).
  static const char* CoinAmount(int a);

  // Creation: a "skin" egg seeds the missing ownership keys of skins 27 to 32 (not owned).
  void Awake() override;
  // First frame: the reward is hidden.
  void Start() override;
  void Describe(nlohmann::json& out) const override;

  // Every opening of the menu: the question mark takes colour colInd of the home controller,
  // the egg may be opened again, and a fresh draw sets the coin amount.
  void SetReward(int colInd);
  // The egg's control: opens the egg and pays its prize.
  void ClickOnEggBtn();
  // The reveal of the prize, at the end of the opening animation.
  void ShowReward();
  // Closes the egg again when the menu closes.
  void ResetEggBtn();

  static constexpr vt::Method<MiniGameEggBtn> kMethods[] = {
      {"ClickOnEggBtn", &MiniGameEggBtn::ClickOnEggBtn},
      {"ShowReward", &MiniGameEggBtn::ShowReward},
      {"ResetEggBtn", &MiniGameEggBtn::ResetEggBtn},
  };

 private:
  // The first mini-game skin not owned, or 0 when all six are.
  static int NextSkin();
  void ClaimPrize();
  void Pay();
};

}  // namespace vt::game
