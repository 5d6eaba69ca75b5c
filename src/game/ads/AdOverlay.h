#pragma once
// The simulated ads on screen: a full-screen "video" (one of the game's own promotions) with
// its countdown and, once the service shows it, a close control; and the banner strip. It is a
// modal screen, so the game under it keeps running but takes no presses. Lives in the objects that
// survive scene loads.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt {

class Scene;
class SimulatedAdMediation;
class RectTransform;
class Text;

class AdOverlay : public BehaviourOf<AdOverlay> {
 public:
  // Builds the overlay's objects in scene (they are moved to the survivors at creation) from
  // assets/ui/ad.txt. Null, with the content error in *error, when the game's content does
  // not load or the file lacks an element the overlay uses.
  static GameObject* Create(Scene& scene, SimulatedAdMediation& ads, std::string* error);

  void Awake() override;
  void Update() override;
  void CloseClicked();
  static constexpr Method<AdOverlay> kMethods[] = {{"CloseClicked", &AdOverlay::CloseClicked}};

  SimulatedAdMediation* ads = nullptr;
  ObjectRef screen, closeButton, banner;
  std::vector<ObjectRef> promos;  // the game's own promotions: one for each full-screen ad, in turn
  Ref<RectTransform> bannerStrip;  // the banner's strip, along the top or the bottom edge
  Ref<Text> title, countdown;

 private:
  void ShowPromo(bool opening);

  bool wasShowing_ = false;
  size_t promosShown_ = 0;
};

}  // namespace vt
