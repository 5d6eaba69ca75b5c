/*
 * Works out the card afresh each frame from the store's health, so a message goes once its
 * condition ends.
 */
#include "game/flow/StoreNotice.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "game/core/SceneObjects.h"
#include "game/core/StoredKeys.h"
#include "platform/store/KeyValueStore.h"

namespace vt::game {

void StoreNotice::Update() {
  const vt::KeyValueStore* store = keys::Store();
  const vt::StoreHealth health = store ? store->Health() : vt::StoreHealth{};
  const bool here = IsShown(tapToStart);
  const bool full = here && health.diskFull;
  // Unscaled time, so a pause at time scale 0 does not prolong the news.
  const bool news = here && health.mended && vt::Engine::Get().time().unscaledTime < kMendedSeconds;
  SetShown(card, full || news);
  SetShown(diskFull, full);
  // When both hold, only the full-disk message shows.
  SetShown(mended, news && !full);
}

void StoreNotice::Describe(nlohmann::json& out) const {
  out["shown"] = IsShown(diskFull) ? "diskFull" : IsShown(mended) ? "mended" : "";
}

}  // namespace vt::game
