/*
 * Polls the flow controller's isplay once a frame and turns its changes into attempts: the first
 * playing frame calls Begin, the first one after play stops calls End. In between, run time adds
 * up, positions are sampled into kept, and Show places the sprite on path at the same run time.
 * Both lists use the sample index as their clock, so point n belongs to n * kSampleSeconds.
 */
#include "game/run/GhostBird.h"

#include <cmath>
#include <optional>

#include "engine/core/DumpFields.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "game/core/StoredKeys.h"
#include "game/flow/UIHandler.h"
#include "game/level/LevelHandler2.h"
#include "game/run/BirdManager2.h"
#include "platform/store/KeyValueStore.h"

namespace vt::game {
namespace {

// Looked up on each call instead of held; null when the controller or its top bird is gone, and
// callers then skip their step.
vt::GameObject* Bird(const vt::Ref<BirdManager2>& bm) {
  BirdManager2* manager = bm.get();
  return manager ? manager->topbird.get() : nullptr;
}

vt::Vec2 Flat(vt::Vec3 p) { return {p.x, p.y}; }

}  // namespace

// With samples 0.1 s apart, 0.25 s gives at 2.5, so i is 2, f is 0.5 and the result lies halfway
// between path[2] and path[3].
std::optional<vt::Vec2> GhostBird::At(const std::vector<vt::Vec2>& path, float seconds) {
  if (path.empty() || seconds < 0) return std::nullopt;
  const float at = seconds / kSampleSeconds;
  const auto i = static_cast<size_t>(std::floor(at));
  if (i + 1 >= path.size()) {
    // The last point has no successor to blend with, so it counts only at its exact time; anything
    // later is past the end.
    if (i + 1 == path.size() && at == static_cast<float>(i)) return path.back();
    return std::nullopt;
  }
  const float f = at - static_cast<float>(i);
  return path[i] + (path[i + 1] - path[i]) * f;
}

void GhostBird::Update() {
  UIHandler* ui = uihandler.get();
  const bool playing = ui && ui->isplay;
  // When Begin declines, running stays false and the next playing frame tries again.
  if (playing && !running) Begin();
  if (!running) return;
  if (!playing) {
    End();
    return;
  }
  runTime += static_cast<float>(vt::Engine::Get().time().deltaTime);
  // A slow frame must not shift later samples: with one point kept and runTime at 0.25, this adds
  // the current position twice, for 0.1 and 0.2. The loop also stops at kMaxGhostPoints.
  if (vt::GameObject* bird = Bird(birdManager))
    while (kept.size() < keys::kMaxGhostPoints &&
           runTime >= static_cast<float>(kept.size()) * kSampleSeconds)
      Keep(Flat(bird->position()));
  Show(runTime);
}

void GhostBird::Begin() {
  BirdManager2* bm = birdManager.get();
  LevelHandler2* lh = levelHandler.get();
  vt::KeyValueStore* store = keys::Store();
  if (!bm || bm->isRevive || !lh || !store) return;
  running = true;
  runTime = 0;
  kept.clear();
  path.clear();
  level = lh->BuiltLevelCode();
  // Points of another level are ignored, which leaves path empty and the ghost hidden.
  auto best = keys::Ghost(store->GetString(keys::kGhost));
  if (best && best->level == level) path = std::move(best->points);
  if (vt::GameObject* bird = Bird(birdManager)) Keep(Flat(bird->position()));
  Show(0);
}

// Kept as stored, in hundredths, so the ghost of the next attempt runs exactly these points.
void GhostBird::Keep(vt::Vec2 bird) {
  // For example, x 1.237 becomes 1.24.
  kept.push_back({std::round(bird.x * 100) / 100, std::round(bird.y * 100) / 100});
}

void GhostBird::End() {
  running = false;
  if (vt::Sprite* s = sprite.get()) s->visible = false;
  vt::KeyValueStore* store = keys::Store();
  if (!store || kept.empty() || level.empty()) return;
  keys::GhostPath attempt{level, kept};
  auto best = keys::Ghost(store->GetString(keys::kGhost));
  // A tie keeps the stored attempt; only one that got strictly further replaces it.
  if (best && best->level == level && best->Furthest() >= attempt.Furthest()) return;
  store->SetString(keys::kGhost, keys::EncodeGhost(attempt));
}

void GhostBird::Show(float seconds) {
  vt::Sprite* s = sprite.get();
  if (!s) return;
  auto at = keys::StoredInt(keys::kIsGhost) == 0 ? At(path, seconds) : std::nullopt;
  s->visible = at.has_value();
  if (!at) return;
  gameObject().SetPosition({at->x, at->y, 0});
  // Colour is left out of the copy, so the ghost keeps its own translucency.
  if (vt::GameObject* bird = Bird(birdManager))
    if (auto* own = bird->GetComponent<vt::Sprite>()) {
      s->image = own->image;
      s->flipX = own->flipX;
      s->size = own->size;
    }
}

void GhostBird::Describe(nlohmann::json& out) const {
  VANTREL_FIELDS(out, running, runTime, level, kept, path);
}

}  // namespace vt::game
