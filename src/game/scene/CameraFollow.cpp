/*
 * Each Update measures the bird's top against the HUD's edge and derives two lifts from it, a
 * wanted one to ease towards and a least one to clamp to. The scene's own camera height is not
 * stored: it is the present height less lift_. So lift_ must stay equal to what was really added
 * to the local y.
 */
#include "game/scene/CameraFollow.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/core/Tags.h"

namespace vt::game {

void CameraFollow::Start() { camera_ = gameObject().GetComponent<vt::Camera>(); }

float CameraFollow::HudEdgeY(const vt::Camera& camera) {
  const float top = camera.gameObject().position().y + camera.size;
  return top - kHudDepth / kCanvasHeight * 2 * camera.size;
}

void CameraFollow::Update() {
  vt::Camera* camera = camera_.get();
  vt::Engine& engine = vt::Engine::Get();
  vt::GameObject* bird = engine.FindWithTag(tags::kBird);
  if (!camera || !bird) return;
  const auto* sprite = bird->GetComponent<vt::Sprite>();
  const float birdTop = bird->position().y + (sprite ? sprite->size.y / 2 : 0.5f);
  // The lines as they would stand with the camera at the scene's place.
  const float edgeAtRest = HudEdgeY(*camera) - lift_;
  // With the camera resting at y 0 and size 10 the edge is at about 5.42, so a bird top at 6 wants
  // a lift of 2.08 and needs at least 0.83.
  const float wanted = std::max(0.0f, birdTop - (edgeAtRest - margin));
  const float least = std::max(0.0f, birdTop + kFrameRise - edgeAtRest);
  float lift = lift_;
  const uint64_t key = vt::ObjectRef(bird).key();
  if (key != birdKey_) {
    birdKey_ = key;
    lift = wanted;
  } else {
    const float rate = wanted > lift ? riseRate : fallRate;
    // The min stops a long frame from overshooting: at rate 12, a 0.1 s frame would otherwise step
    // 1.2 times the gap.
    lift += (wanted - lift) * std::min(1.0f, engine.time().deltaTime * rate);
  }
  lift = std::max(lift, least);
  vt::Vec3 p = gameObject().localPosition();
  gameObject().SetLocalPosition({p.x, p.y + lift - lift_, p.z});
  lift_ = lift;
}

}  // namespace vt::game
