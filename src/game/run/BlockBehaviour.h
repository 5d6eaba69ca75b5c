#pragma once
// A block of a land piece. On its first frame it takes the selected theme's look; a breakable
// block (one carrying a particle effect, the blast) can be blasted in fever: it loses its
// collider and sprite, bursts, and scores the blast bonus. A "HardBlock" is never blasted.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace vt::game {

class UIHandler;

class BlockBehaviour : public vt::BehaviourOf<BlockBehaviour> {
 public:
  // Sprite names the theme swap recognises: the grass-topped block and the plain ground block
  // of the default theme.
  static constexpr const char* kGreenBlock = "blocks/block0";
  static constexpr const char* kGroundBlock = "blocks/earth0";

  vt::ObjectRef topcover;
  vt::Ref<UIHandler> uihandler;

  // First frame: finds the flow controller and takes the selected theme's sprites.
  void Start() override;
  void Describe(nlohmann::json& out) const override;

  // Bullets and the bird's front in fever. Does nothing to a "HardBlock", to a block without
  // a blast effect, or to one already blasted (its collider is off): one blast, one bonus.
  void BlastBlock();
  // The block has been blasted (its collider is off).
  bool IsBlasted() const;

 private:
  void TakeThemeSprites();
};

}  // namespace vt::game
