// UIHandlerHome's egg mini-game: the menu, its shuffle, the free turn, the turns of three and
// the video turns.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/home/HomeLinks.h"
#include "game/home/MiniGameEggBtn.h"
#include "game/home/UIHandlerHome.h"
#include "platform/core/Log.h"

namespace vt::game {
namespace {

constexpr const char* kChoose3Eggs = "CHOOSE 3 EGGS";
constexpr const char* kNoFreeEggs = "WIN FOR 3 EGGS";  // the title while no free egg waits
constexpr int kEggCount = 9;
// Counts finished turns since the menu opened, a free one included.
constexpr int kTurns = 3;
constexpr float kNoThanksDelay = 1.5f;  // the decline control follows the video offer

// An egg's place: its canvas point when it is a UI element, else its world position.
Vec3 PlaceOf(const vt::GameObject& egg) {
  // MoveTo chooses between canvas and world by the same RectTransform test, so the two must change
  // together.
  if (const auto* rect = egg.GetComponent<vt::RectTransform>()) {
    const Vec2 p = rect->AbsolutePosition();
    return {p.x, p.y, 0};
  }
  return egg.position();
}

void MoveTo(vt::GameObject& egg, Vec3 place) {
  if (auto* rect = egg.GetComponent<vt::RectTransform>())
    rect->SetAbsolutePosition({place.x, place.y});
  else
    egg.SetPosition(place);
}

// Nine digits 0 to 8, each once.
bool IsPermutation(std::string_view order) {
  // Nine characters, each in range and none repeated, must hold every digit once. The range test
  // comes first so that seen is not indexed out of bounds. The '8' is kEggCount - 1 and changes
  // with it.
  if (order.size() != kEggCount) return false;
  std::array<bool, kEggCount> seen{};
  for (char c : order) {
    if (c < '0' || c > '8' || seen[static_cast<size_t>(c - '0')]) return false;
    seen[static_cast<size_t>(c - '0')] = true;
  }
  return true;
}

std::string EggsLeftTitle(int left) { return "CHOOSE " + std::to_string(left) + " EGGS"; }

}  // namespace

int UIHandlerHome::FreeEggsWaiting() {
  return keys::FreeEggs(keys::StoredInt(keys::kFreeEggs), kEggsPerTurn);
}

void UIHandlerHome::ShowFreeEggsBadge() const { SetShown(freeEggsBadge, FreeEggsWaiting() > 0); }

void UIHandlerHome::GiveFreeEggTurn() {
  // Overwrites the stored count instead of adding to it, so a second gift before the first is used
  // still leaves one turn.
  keys::StoreInt(keys::kFreeEggs, kEggsPerTurn);
  ShowFreeEggsBadge();
}

void UIHandlerHome::ShowMiniGameMenu() {
  const int freeEggs = FreeEggsWaiting();
  freeTurn = freeEggs > 0;
  // Resumes a half-used free turn: with 3 eggs a turn and 2 left, the counter starts at 2. With
  // none left it starts at 4, the value a finished turn also leaves.
  clickCountOfEggBtn = 1 + kEggsPerTurn - freeEggs;
  eggRewardCount = 0;
  home::SetText(choose3EggTxt, freeTurn ? EggsLeftTitle(freeEggs) : kNoFreeEggs);
  SetShown(minigameparticle, true);
  SetShown(minigamemenu, true);
  const std::string coins = std::to_string(keys::StoredInt(keys::kCoin));
  for (const vt::Ref<MiniGameEggBtn>& ref : miniGameEggBtns)
    if (MiniGameEggBtn* egg = ref.get()) home::SetText(egg->starTxt, coins);
  constexpr int kPermutationCount = static_cast<int>(std::size(kEggPermutations));
  ShuffleEggs(kEggPermutations[vt::Engine::Get().random().Range(0, kPermutationCount)]);

  // The top prize shows the first skin still locked; mgBirdImgs[0] belongs to kFirstSkin, hence
  // the subtraction. The break runs even without a picture, so a later skin is not shown instead.
  for (int skin = MiniGameEggBtn::kFirstSkin; skin <= MiniGameEggBtn::kLastSkin; ++skin) {
    if (keys::StoredInt(keys::Indexed(keys::kIsUnlock, skin)) != 0) continue;
    const size_t index = static_cast<size_t>(skin - MiniGameEggBtn::kFirstSkin);
    if (vt::Image* prize = topPrizeImg.get(); prize && index < mgBirdImgs.size())
      prize->sprite = mgBirdImgs[index];
    break;
  }
  if (keys::StoredInt(keys::Indexed(keys::kIsUnlock, MiniGameEggBtn::kLastSkin)) == 1) {
    if (vt::Image* prize = topPrizeImg.get()) prize->SetEnabled(false);
    if (vt::Image* backing = topPrizeBgImg.get()) backing->gameObject().SetActive(false);
    vt::Log("hide top prize img");
  }
  if (!freeTurn) OfferVideoTurn();
}

// Egg k goes where egg order[k] stood: an order starting "120" sends egg 0 to egg 1's place and
// egg 1 to egg 2's. The places are the current ones, so each shuffle builds on the last.
void UIHandlerHome::ShuffleEggs(std::string_view order) {
  if (!IsPermutation(order) || miniGameEggBtns.size() < kEggCount) {
    vt::Log("egg shuffle '" + std::string(order) + "' over " +
            std::to_string(miniGameEggBtns.size()) + " eggs: the eggs stay where they are");
    return;
  }
  // All places are read before any egg moves, or an early move would change a place still to be
  // read. A null egg adds an entry too, which keeps places[k] in step with order[k].
  std::vector<Vec3> places;
  for (char digit : order) {
    MiniGameEggBtn* egg = miniGameEggBtns[static_cast<size_t>(digit - '0')].get();
    places.push_back(egg ? PlaceOf(egg->gameObject()) : Vec3{});
  }
  for (int k = 0; k < kEggCount; ++k) {
    MiniGameEggBtn* egg = miniGameEggBtns[static_cast<size_t>(k)].get();
    if (!egg) continue;
    MoveTo(egg->gameObject(), places[static_cast<size_t>(k)]);
    // The reward index follows the egg's slot in the list, not its place on the screen.
    egg->SetReward(k);
  }
}

void UIHandlerHome::HideMiniGameMenu() {
  for (const vt::Ref<MiniGameEggBtn>& ref : miniGameEggBtns)
    if (MiniGameEggBtn* egg = ref.get()) egg->ResetEggBtn();
  // A timer left pending would show the decline button again after the menu has closed.
  CancelInvoke("ShowNoThanksBtn");
  SetShown(get3eggbtn, false);
  SetShown(nothanksbtn, false);
  SetShown(continueBtn, false);
  SetShown(minigamemenu, false);
  SetShown(minigameparticle, false);
}

void UIHandlerHome::ClickCountOfEggBtn() {
  if (freeTurn) {
    // Stored at each click rather than at the end of the turn, so closing the menu halfway keeps
    // the remaining free eggs.
    keys::StoreInt(keys::kFreeEggs, std::max(0, FreeEggsWaiting() - 1));
    ShowFreeEggsBadge();
  }
  // Uses the counter before it is raised: with 3 eggs a turn, counts 1, 2 and 3 leave 2, 1 and 0.
  const int left = kEggsPerTurn - clickCountOfEggBtn;
  home::SetText(choose3EggTxt, EggsLeftTitle(left));
  if (left <= 0) {
    home::SetText(choose3EggTxt, "");
    ++eggRewardCount;
    // Eggs won by video must not be taken off the stored free eggs.
    freeTurn = false;
    if (eggRewardCount >= kTurns)
      SetShown(continueBtn, true);
    else
      OfferVideoTurn();
  }
  ++clickCountOfEggBtn;
}

void UIHandlerHome::OfferVideoTurn() {
  SetShown(get3eggbtn, true);
  Invoke("ShowNoThanksBtn", kNoThanksDelay);
}

void UIHandlerHome::ShowNoThanksBtn() {
  SetShown(nothanksbtn, true);
  vt::GameObject* cont = continueBtn.get();
  if (cont && cont->activeSelf()) SetShown(nothanksbtn, false);
}

int UIHandlerHome::GetClickCount() const { return clickCountOfEggBtn; }

void UIHandlerHome::ClickOnGet3EggAdBtn() {
  rewardOnce = true;
  SetShown(minigameparticle, false);
}

void UIHandlerHome::Get3EggAdBtnClick() {
  ClickOnGet3EggAdBtn();
  home::ShowRewardedVideo("minigame");
}

void UIHandlerHome::Set3EggReward() {
  // ClickOnGet3EggAdBtn sets this flag and the first reward clears it, so a repeated call pays
  // nothing.
  if (!rewardOnce) return;
  rewardOnce = false;
  home::SetText(choose3EggTxt, kChoose3Eggs);
  // Starts a new turn of eggs; eggRewardCount is kept, so the turns go on adding up to kTurns.
  clickCountOfEggBtn = 1;
  SetShown(minigameparticle, true);
  SetShown(get3eggbtn, false);
  CancelInvoke("ShowNoThanksBtn");
  SetShown(nothanksbtn, false);
  if (UIHandler* flow = FindComponent<UIHandler>(names::kUIHandler)) flow->ResetTimerToZero();
}

}  // namespace vt::game
