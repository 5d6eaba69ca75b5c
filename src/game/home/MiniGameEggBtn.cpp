/*
 * Runs one egg from arming to reveal. SetReward arms the egg and fixes what it offers;
 * ClickOnEggBtn spends that one chance, stores the prize through ClaimPrize and starts the
 * animation; ShowReward later displays it. Between tap and reveal the result lives in wonSkin and,
 * for coins, in the text of rewardCoinTxt, which Pay parses as the amount, so that text must be
 * set before paying. ResetEggBtn closes the egg but does not arm it.
 */
#include "game/home/MiniGameEggBtn.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/home/HomeLinks.h"
#include "game/home/UIHandlerHome.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game {
namespace {

// The coin ladder: the first row whose bound is above the draw gives the amount.
struct CoinRow {
  int below;
  const char* amount;
};
constexpr CoinRow kCoinLadder[] = {{31, "25"}, {57, "50"}, {78, "100"}, {94, "250"}, {100, "500"}};
constexpr int kDrawEnd = 100;
constexpr const char* kSkinEggCoins = "25";  // what a skin egg pays once every skin is owned

std::string IsUnlockKey(int skin) { return keys::Indexed(keys::kIsUnlock, skin); }

void Play(const vt::Ref<vt::ParticleSystem>& particle) {
  if (vt::ParticleSystem* p = particle.get()) p->Play();
}

vt::GameObject* FirstChild(const vt::ObjectRef& obj) {
  vt::GameObject* o = obj.get();
  return o && o->childCount() > 0 ? o->child(0) : nullptr;
}

}  // namespace

// Bounds are exclusive: a draw of 30 gives "25", 31 gives "50" and 99 gives "500". The rows must
// stay in ascending order, since the first match wins.
const char* MiniGameEggBtn::CoinAmount(int a) {
  for (const CoinRow& row : kCoinLadder)
    if (a < row.below) return row.amount;
  return kCoinLadder[std::size(kCoinLadder) - 1].amount;
}

void MiniGameEggBtn::Awake() {
  if (rewardType != "skin") return;
  vt::KeyValueStore* store = keys::Store();
  if (!store) return;
  for (int skin = kFirstSkin; skin <= kLastSkin; ++skin)
    keys::SeedInt(*store, IsUnlockKey(skin).c_str(), 0);
}

void MiniGameEggBtn::Start() { SetShown(rewardImg, false); }

// Reads the flags afresh at each call: with 27 and 28 owned it returns 29. 0 can stand for none
// left because it lies outside the range.
int MiniGameEggBtn::NextSkin() {
  for (int skin = kFirstSkin; skin <= kLastSkin; ++skin)
    if (keys::StoredInt(IsUnlockKey(skin)) == 0) return skin;
  return 0;
}

void MiniGameEggBtn::SetReward(int colInd) {
  UIHandlerHome* home = uihandlerhome.get();
  if (vt::Text* q = qTxt.get();
      q && home && colInd >= 0 && static_cast<size_t>(colInd) < home->qtxtColors.size())
    q->color = home->qtxtColors[static_cast<size_t>(colInd)];
  clickOnce = true;
  wonSkin = 0;
  const int a = vt::Engine::Get().random().Range(0, kDrawEnd);
  if (rewardType == "skin") {
    // The last skin's flag stands for the whole set, because NextSkin hands skins out in ascending
    // order.
    if (keys::StoredInt(IsUnlockKey(kLastSkin)) == 1) {
      isCoinOrSkin = false;
      vt::Log("not have to show MG skin");
    } else {
      isCoinOrSkin = true;
      vt::Log("Show MG Skin");
    }
    return;
  }
  home::SetText(rewardCoinTxt, CoinAmount(a));
}

void MiniGameEggBtn::ClickOnEggBtn() {
  UIHandlerHome* home = uihandlerhome.get();
  if (!clickOnce || !home || home->clickCountOfEggBtn > UIHandlerHome::kEggsPerTurn) return;
  // Cleared before the prize is stored, so a second tap in the same opening stops at the check
  // above and cannot pay twice.
  clickOnce = false;
  vt::GameObject* egg = eggImg.get();
  if (!egg || !egg->activeSelf()) return;
  Play(eggParticle);
  home->ClickCountOfEggBtn();
  vt::Log("click" + gameObject().name());
  // Comes before the trigger because ShowReward reads the wonSkin and amount text set here.
  ClaimPrize();
  if (vt::Animator* anim = eggBtnAnim.get()) anim->SetTrigger("mgeggblast");
}

// The prize belongs to the tap: it is stored now, so that closing the menu during the opening
// (or the game ending) loses nothing; ShowReward only shows it.
void MiniGameEggBtn::ClaimPrize() {
  wonSkin = 0;
  if (rewardType == "coin") {
    Pay();
    return;
  }
  if (rewardType != "skin") return;
  // The skin is picked at the tap rather than in SetReward: a second skin egg in the same turn
  // sees the flag stored below and gets the next skin.
  wonSkin = isCoinOrSkin ? NextSkin() : 0;
  if (wonSkin == 0) {
    home::SetText(rewardCoinTxt, kSkinEggCoins);
    Pay();
    return;
  }
  keys::StoreInt(IsUnlockKey(wonSkin), 1);
  if (UIHandlerHome* home = uihandlerhome.get()) home->SetSkinUnlock(wonSkin);
  keys::StoreInt(keys::kNotify, 1);
}

void MiniGameEggBtn::ShowReward() {
  SetShown(eggImg, false);
  SetShown(rewardImg, true);
  if (rewardType == "coin") {
    Play(coinParticle);
    return;
  }
  if (rewardType != "skin") return;
  vt::GameObject* skinPic = FirstChild(rewardImg);
  vt::Text* amount = rewardCoinTxt.get();
  if (wonSkin != 0) {
    if (amount) {
      amount->gameObject().SetActive(false);
      amount->text = "";
    }
    vt::Image* img = skinPic ? skinPic->GetComponent<vt::Image>() : nullptr;
    if (skinPic) skinPic->SetActive(true);
    if (img) img->SetEnabled(true);
    UIHandlerHome* home = uihandlerhome.get();
    // The list starts at skin 1, so skin 27 takes entry 26; a shorter list leaves the sprite as it
    // was.
    if (img && home && static_cast<size_t>(wonSkin - 1) < home->charunlockimg.size())
      img->sprite = home->charunlockimg[static_cast<size_t>(wonSkin - 1)];
    return;
  }
  // An earlier skin reveal hid the amount and ResetEggBtn does not bring it back, so it is
  // switched on here.
  if (amount) amount->gameObject().SetActive(true);
  if (skinPic) skinPic->SetActive(false);
  Play(coinParticle);
}

// The amount is the drawn text; a text that is not a whole number pays nothing. The egg game's
// counter follows the store by itself.
void MiniGameEggBtn::Pay() {
  vt::Text* amountTxt = rewardCoinTxt.get();
  int amount = 0;
  if (!amountTxt || !vt::ParseWhole(amountTxt->text, amount)) {
    vt::Log("egg amount '" + (amountTxt ? amountTxt->text : std::string()) +
            "' is not a whole number: paying 0");
    amount = 0;
  }
  // The sum is made in long long, so a balance near the int limit cannot overflow before Saturated
  // gets it.
  keys::StoreInt(keys::kCoin,
                 keys::Saturated(keys::StoredInt(keys::kCoin) + static_cast<long long>(amount)));
}

void MiniGameEggBtn::ResetEggBtn() {
  isCoinOrSkin = true;
  SetShown(eggImg, true);
  SetShown(rewardImg, false);
  if (vt::Animator* anim = eggBtnAnim.get()) {
    anim->SetTrigger("mgeggspiral");
    anim->Play(0);
  }
}

void MiniGameEggBtn::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, rewardType, clickOnce, isCoinOrSkin, wonSkin);
  if (vt::Text* amount = rewardCoinTxt.get()) out["amount"] = amount->text;
}

}  // namespace vt::game
