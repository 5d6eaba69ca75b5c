#include "game/flow/SessionHandler.h"

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "game/core/StoredKeys.h"
#include "platform/store/KeyValueStore.h"

namespace vt::game {

thread_local vt::Ref<SessionHandler> SessionHandler::instance_;

SessionHandler* SessionHandler::Instance() {
  if (SessionHandler* live = instance_.get()) return live;
  instance_ = vt::Engine::Get().FindObjectOfType<SessionHandler>();
  return instance_.get();
}

void SessionHandler::Awake() {
  SessionHandler* live = Instance();
  if (live && live != this) {
    vt::Engine::Get().Destroy(&gameObject());
    return;
  }
  instance_ = this;
  if (vt::KeyValueStore* store = keys::Store()) {
    store->SetInt(keys::kIsRevive, 0);
    keys::SeedString(*store, keys::kAdsLoadTime, "0");
    store->SetString(keys::kAdsLoadTime, "0");
  }
}

// Moved to the survivors on the first frame, not at creation: taking a root out of the scene
// while the engine runs the scene's creation hooks root by root would skip the next root.
void SessionHandler::Start() {
  if (instance_.get() == this) vt::Engine::Get().DontDestroyOnLoad(&gameObject());
}

void SessionHandler::OnDestroy() {
  if (instance_.get() == this) instance_ = vt::Ref<SessionHandler>();
}

void SessionHandler::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, sessionVal, loadads, pendingReward);
}

}  // namespace vt::game
