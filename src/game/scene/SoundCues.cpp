/*
 * Turns changes between two frames into sounds. While the flow controller is there, Update
 * compares each watched value with the one kept from the frame before and stores the new one
 * whether or not a cue played, so a cue that Play drops is not made up later.
 */
#include "game/scene/SoundCues.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/run/RunServices.h"
#include "game/scene/GameScenes.h"

namespace vt::game {
namespace {
// The whole number the text shows; -1 without a text or for one that is not a whole number.
long NumberIn(const vt::Text* text) {
  long n = -1;
  if (!text) return n;
  vt::ParseWhole(text->text, n);
  return n;
}

// Counts direct children only: the tag comparison adds 1 for an egg and 0 for anything else.
int EggsUnder(const vt::GameObject* parent) {
  int n = 0;
  if (!parent) return n;
  for (int i = 0; i < parent->childCount(); ++i)
    if (const vt::GameObject* c = parent->child(i)) n += c->tag() == tags::kEgg;
  return n;
}
}  // namespace

void SoundCues::Update() {
  UIHandler* ui = uihandler.get();
  if (!ui) return;
  const std::string state = CurrentState(vt::Engine::Get());
  if (state == "win" && state_ == "running") Play("win", lastWin_);
  state_ = state;

  const vt::GameObject* menu = ui->reloadmenu.get();
  const bool lossShown = menu && menu->activeInHierarchy();
  if (lossShown && !lossShown_) Play("lose", lastLose_);
  lossShown_ = lossShown;

  const long coins = NumberIn(ui->startxt.get());
  // A previous reading of -1 keeps the first number silent: -1 to 5 plays nothing, 5 to 8 plays
  // one cue.
  if (coins_ >= 0 && coins > coins_ && ui->isplay) Play("coin", lastCoin_);
  coins_ = coins;

  const long storedCoins = keys::StoredInt(keys::kCoin);
  if (storedCoins_ >= 0 && storedCoins < storedCoins_) Play("buy", lastBuy_);
  storedCoins_ = storedCoins;

  const int knocked = EggsUnder(knockedParent.get());
  if (knocked > knocked_ && ui->isplay) Play("knock", lastKnock_);
  knocked_ = knocked;
}

void SoundCues::Play(const char* clip, double& last) {
  // Zero means sound on; any other stored value silences every cue.
  if (keys::StoredInt(keys::kIsMusic) != 0) return;
  const double now = vt::Engine::Get().time().unscaledTime;
  // A dropped cue leaves last alone, so the gap runs from the last one let through: after 2.00,
  // 2.05 is dropped and 2.15 plays.
  if (last >= 0 && now - last < kMinGap) return;
  last = now;
  if (auto* source = gameObject().GetComponent<vt::AudioSource>()) source->PlayOneShot(clip);
}

}  // namespace vt::game
