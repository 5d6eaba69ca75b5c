/*
 * Each frame switches the line on only while the title exists and is empty, then picks its words
 * from the controls showing.
 */
#include "game/home/MiniGameRibbon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace vt::game {
namespace {

bool Showing(const vt::ObjectRef& o) { return o && o->activeInHierarchy(); }

}  // namespace

void MiniGameRibbon::Update() {
  vt::Text* line = next.get();
  if (!line) return;
  const bool between = title && title->text.empty();
  line->gameObject().SetActive(between);
  if (!between) return;
  // The done control wins when both show.
  line->text = Showing(done)       ? "ALL YOUR TURNS ARE DONE"
               : Showing(moreEggs) ? "WANT 3 MORE EGGS?"
                                   : "";
}

}  // namespace vt::game
