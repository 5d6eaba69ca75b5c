#include "game/scene/ParallaxLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"

namespace vt::game {

void ParallaxLayer::Update() { Follow(); }

void ParallaxLayer::Follow() {
  vt::Camera* camera = vt::Camera::Main();
  auto* sprite = gameObject().GetComponent<vt::Sprite>();
  if (!camera || !sprite) return;
  if (vt::Sprite* source = lookOf.get()) {
    sprite->image = source->image;
    sprite->color = source->color;
  }
  const vt::Rect view = camera->ViewRect();
  const float cameraX = view.x + view.w / 2;
  const float tile = sprite->drawMode == vt::Sprite::DrawMode::Tiled ? sprite->tileSize.x : 0;
  // Wide enough for the view and one tile of slack on either side of a step.
  if (tile > 0) sprite->size.x = std::max(sprite->size.x, view.w + 2 * tile);
  float centerX = cameraX;
  if (tile > 0) {
    const float pattern = originX + cameraX * follow;
    const float left = pattern + tile * std::floor((view.x - tile - pattern) / tile);
    centerX = left + sprite->size.x / 2;
  }
  vt::Vec3 p = gameObject().position();
  if (!placed_) {
    restY_ = p.y;
    placed_ = true;
  }
  // Over a stack the camera rose for, the layer rises too, so the view's top is never bare.
  const float viewTop = view.y + view.h;
  const float centerY = risesWithView ? std::max(restY_, viewTop - sprite->size.y / 2) : restY_;
  gameObject().SetPosition({centerX, centerY, p.z});
}

}  // namespace vt::game
