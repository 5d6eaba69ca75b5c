/*
 * Shows one figure in the vent for the selected skin, then hands control to UIHandler when
 * StartGame is called.
 */
#include "game/imposter/VentBehaviour.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "platform/store/KeyValueStore.h"
#include "platform/core/Log.h"

namespace vt::game {
namespace {

constexpr int kSkinWithOwnFigure = 2;

}  // namespace

void VentBehaviour::Start() {
  int skin = keys::StoredInt(keys::kSelectedChar);
  // Skin 2 gives entry 0 and other skins give entry 2, so the list needs three entries to serve
  // both; a shorter one only logs.
  size_t figure = skin == kSkinWithOwnFigure ? 0 : 2;
  if (figure >= imposter.size()) {
    vt::Log("vent has no figure " + std::to_string(figure));
    return;
  }
  if (vt::GameObject* obj = imposter[figure].get()) obj->SetActive(true);
}

void VentBehaviour::StartGame() {
  vt::GameObject* obj = vt::Engine::Get().Find(names::kUIHandler);
  if (UIHandler* flow = obj ? obj->GetComponent<UIHandler>() : nullptr) flow->StartGameNow();
}

}  // namespace vt::game
