#include "game/flow/SessionHandler.h"

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "game/core/StoredKeys.h"
#include "game/scene/GameContent.h"
#include "platform/core/Log.h"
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
  JudgeOpenedLevelCode();
}

// The code comes from outside (a link's address, the command line): only a code of lands this
// game has becomes a challenge.
void SessionHandler::JudgeOpenedLevelCode() {
  const std::string& text = vt::Engine::Get().services().levelCode;
  if (text.empty()) return;
  const GameContent& content = GameContent::Shared();
  CodeCheck check = CheckLevelCode(text, static_cast<int>(content.lands.size()),
                                   static_cast<int>(content.levels.size()));
  if (check.challenge) {
    challenge = *check.challenge;
    vt::Log("playing the shared level " + challenge.Code());
  } else {
    linkRefusal = check.refusal;
    vt::Log("shared level code '" + vt::Excerpt(text) + "' refused: " + check.refusal);
  }
}

const Challenge* SessionHandler::Playing() {
  SessionHandler* session = Instance();
  return session && session->challenge.active() ? &session->challenge : nullptr;
}

int SessionHandler::PlayedLevelNo() {
  const Challenge* c = Playing();
  return c ? c->level : keys::StoredLevelNo();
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
  const std::string challengeCode = challenge.active() ? challenge.Code() : "";
  VANTREL_FIELDS(out, sessionVal, loadads, pendingReward, rateShown, challengeCode, linkRefusal);
}

}  // namespace vt::game
