/*
 * Converts between canvas pixels and world units around the camera object's position, ignoring its
 * rotation. PixelsPerUnit supplies the scale for both conversions and for the view rectangle; it
 * is 0 when size is not positive, so code that divides by it tests for that first.
 */
#include "engine/render/Camera.h"

#include "engine/ui/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"

namespace vt {

Camera* Camera::Main() {
  if (!Engine::Exists()) return nullptr;
  GameObject* obj = Engine::Get().Find(kMainName);
  return obj ? obj->GetComponent<Camera>() : nullptr;
}

// With the default size of 5 this is 1920 / 10 = 192.
float Camera::PixelsPerUnit() const { return size > 0 ? Canvas::kHeight / (2 * size) : 0; }

Vec3 Camera::ScreenToWorld(Vec2 screenPoint) const {
  float ppu = PixelsPerUnit();
  Vec2 c = gameObject().position().xy();
  if (ppu == 0) return {c.x, c.y, 0};
  Vec2 fromCentre = screenPoint - Vec2{Canvas::kWidth / 2, Canvas::kHeight / 2};
  return {c.x + fromCentre.x / ppu, c.y + fromCentre.y / ppu, 0};
}

Vec2 Camera::WorldToScreen(Vec3 worldPoint) const {
  float ppu = PixelsPerUnit();
  Vec2 d = worldPoint.xy() - gameObject().position().xy();
  // A scale of 0 puts every world point at the canvas centre.
  return {Canvas::kWidth / 2 + d.x * ppu, Canvas::kHeight / 2 + d.y * ppu};
}

Rect Camera::ViewRect() const {
  Vec2 c = gameObject().position().xy();
  float h = 2 * size, w = h * Canvas::kWidth / Canvas::kHeight;
  const UISystem* ui = Engine::Exists() ? Engine::Get().GetSystem<UISystem>() : nullptr;
  if (!ui || ui->screen().shown == ScreenArea::kCanvas || PixelsPerUnit() == 0)
    return {c.x - w / 2, c.y - h / 2, w, h};
  // A taller screen sees the same width and more above and below.
  const Rect& shown = ui->screen().shown;
  // Only the corner needs converting; a shown height of 2400 at 192 pixels per unit is 12.5 units.
  const Vec3 low = ScreenToWorld({shown.x, shown.y});
  return {low.x, low.y, shown.w / PixelsPerUnit(), shown.h / PixelsPerUnit()};
}

}  // namespace vt
