#pragma once
// The skin offer over the win screen: each block of showPopupAtLevelno levels offers the next
// of the six gift skins, in order, and the sequence starts over after the sixth. Shown, it
// picks its offer from the stored level number; with no offer (the skin is owned, or the level
// is before the first block) it closes itself at once. The decline control shows 1.5 s late.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt {
class Image;
class ParticleSystem;
}  // namespace vt

namespace vt::game {

class SkinPopupMenu : public vt::BehaviourOf<SkinPopupMenu> {
 public:
  std::vector<std::string> skinPopupImgs;  // the offered skins' pictures, by offer index
  vt::Ref<vt::Image> skinPopupImg;         // the picture of the skin on offer
  int currentBirdId = 33;                  // the skin on offer
  int levelno = 0;                         // the stored level number - 1 at the last showing
  int showPopupAtLevelno = 5;              // the length of a level block
  std::vector<int> birdId{33, 34, 35, 36, 37, 38};  // the gift skins in offer order
  vt::Ref<vt::ParticleSystem> popupParticle;        // plays as the popup opens
  vt::ObjectRef lostitBtn;                          // the decline control

  // First frame: seeds the missing ownership key of every offered skin (not owned).
  void Start() override;
  // Every showing: picks the offer (or closes at once), plays the effect, the decline control
  // hidden for 1.5 s.
  void OnEnable() override;
  void Describe(nlohmann::json& out) const override;

  // The offer index for a level number - 1 (n / p - 1, modulo the pictures), or -1 when there
  // is none: before the first block, or outside skinPopupImgs or birdId.
  int OfferIndex(int levelNumberLessOne) const;
  // True when the win that left this level number - 1 ends a block: the popup shows then.
  bool ShowsAfter(int levelNumberLessOne) const;
  // Timed call 1.5 s after each showing.
  void ShowLostItBtn();
  // The offer control: the skin on offer is granted at once, selected, and the next level
  // follows (through the home controller).
  void ClickOnPopupSkinAdBtn();
  // The decline control: the offer closes and the next level follows.
  void ClickOnLostItBtn();

  static constexpr vt::Method<SkinPopupMenu> kMethods[] = {
      {"ShowLostItBtn", &SkinPopupMenu::ShowLostItBtn},
      {"ClickOnPopupSkinAdBtn", &SkinPopupMenu::ClickOnPopupSkinAdBtn},
      {"ClickOnLostItBtn", &SkinPopupMenu::ClickOnLostItBtn},
  };
};

}  // namespace vt::game
