/*
 * Fills the grid in one pass on the first frame, using startPosx and startPosy as a cursor that
 * AddStar reads for each copy. The copies are children of this object, so the grid moves with it.
 */
#include "game/level/StarCreator.h"

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "game/core/Tags.h"
#include "game/level/StarBehaviour.h"
#include "platform/core/Log.h"

namespace vt::game {

void StarCreator::Start() {
  star = vt::Engine::Get().FindWithTag(tags::kStar);
  startPosx = kFirstX;
  startPosy = kFirstY;
  vt::GameObject* source = star.get();
  if (!source) {
    vt::Log("no star to copy: the bonus grid stays empty");
    return;
  }
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      AddStar(*source);
      startPosx += 1;
    }
    // Back to the left edge and one row down: the eighth star is at (3, 3), the ninth at (-4, 2)
    // and the last at (3, -2).
    startPosx = kFirstX;
    startPosy -= 1;
  }
}

void StarCreator::AddStar(const vt::GameObject& source) {
  vt::GameObject* copy = vt::Engine::Get().Instantiate(source, &gameObject());
  if (auto* s = copy->GetComponent<StarBehaviour>()) {
    s->isBounsStar = true;
    s->ismove = false;  // a copy of a star in flight waits to be touched like any other
  }
  copy->SetLocalPosition({startPosx, startPosy, 0});
}

void StarCreator::Describe(nlohmann::json& out) const { VANTREL_FIELDS(out, startPosx, startPosy); }

}  // namespace vt::game
