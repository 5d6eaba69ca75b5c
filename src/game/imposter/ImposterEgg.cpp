/*
 * Turns the stored skin choice into an index, 1 for imposterEggID and 0 otherwise, and applies it
 * to both looks. Each list is checked separately, so a short one leaves that look unchanged.
 */
#include "game/imposter/ImposterEgg.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/core/StoredKeys.h"
#include "game/run/RunServices.h"

namespace vt::game {

void ImposterEgg::Start() {
  const size_t look = keys::StoredInt(keys::kSelectedChar) == imposterEggID ? 1 : 0;
  if (auto* sprite = gameObject().GetComponent<vt::Sprite>(); sprite && look < eggSprites.size())
    sprite->image = eggSprites[look];
  if (auto* effect = gameObject().GetComponent<vt::ParticleSystem>();
      effect && look < particleColor.size())
    effect->startColor = particleColor[look];
}

}  // namespace vt::game
