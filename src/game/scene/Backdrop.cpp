#include "game/scene/Backdrop.h"

#include <string>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "game/level/LandBuilder.h"
#include "game/scene/ParallaxLayer.h"
#include "game/scene/SceneParts.h"

namespace vt::game {
namespace {

// The theme strip's tiles: 16 units square, the first left edge at x -5, from y -8 to 8.
constexpr float kStripTile = 16;
constexpr float kStripLeft = -5;
// How far the ground reaches beyond the level's own ends, and how deep it goes.
constexpr float kGroundReach = 60;
constexpr float kGroundDepth = 40;
constexpr float kLevelGroundDepth = 4;  // the start land's and the home's ground boxes

ParallaxLayer& Layer(Scene& s, GameObject& root, const std::string& name, const std::string& image,
                     Vec2 tile, float bottom, float height, float follow, int order) {
  GameObject& o = parts::SpriteObject(s, name, image, {3 * kStripTile, height}, &root,
                                      {0, bottom + height / 2}, order);
  auto* sprite = o.GetComponent<Sprite>();
  if (tile.x > 0) {
    sprite->drawMode = Sprite::DrawMode::Tiled;
    sprite->tileSize = tile;
  }
  auto& layer = o.AddComponent<ParallaxLayer>();
  layer.follow = follow;
  return layer;
}

// Earth from `left` to `right` down to the depth; grass on top when it reaches y 0.
void Earth(Scene& s, GameObject& parent, const std::string& name, float left, float right, float top) {
  const float depth = kGroundDepth - (top < 0 ? -top : 0);
  GameObject& o = parts::SpriteObject(s, name, LandBuilder::kEarthImage, {right - left, depth},
                                      &parent, {(left + right) / 2, top - depth / 2});
  auto* sprite = o.GetComponent<Sprite>();
  sprite->drawMode = Sprite::DrawMode::Tiled;
  sprite->tileSize = {1, 1};
  if (top >= 0) LandBuilder::DressGround(s, o, 0, right - left);
  else sprite->order = -1;  // under the level's own ground boxes
}

}  // namespace

void Backdrop::Build(Scene& s, Sprite& themeStrip, GameObject& home, float homeWidth) {
  GameObject& root = parts::Object(s, "Backdrop");
  // Behind everything: the sky; its middle fifth is the strip's own gradient (y -8 to 8).
  Layer(s, root, "Sky", "backdrop/sky", {}, -40, 80, 1, -200);
  ParallaxLayer& strip =
      Layer(s, root, "ThemeStrip", "", {kStripTile, kStripTile}, -kStripTile / 2, kStripTile, 0, -101);
  strip.originX = kStripLeft;
  strip.imageOf = &themeStrip;
  Layer(s, root, "StarsFar", "backdrop/stars_far", {8, 8}, -8, 40, 0.92f, -99);
  Layer(s, root, "Hills", "backdrop/hills", {24, 6}, -3, 6, 0.6f, -98);
  Layer(s, root, "StarsNear", "backdrop/stars_near", {11, 11}, -6, 33, 0.75f, -97);
  for (int i = 0; i < root.childCount(); ++i)
    if (auto* layer = root.child(i)->GetComponent<ParallaxLayer>()) layer->Follow();

  // Ground before the start land (which spans x -6 to 6, and its extra piece to 11) and under it.
  GameObject& before = parts::Object(s, "GroundBeforeStart", nullptr);
  Earth(s, before, "Earth", -6 - kGroundReach, -6, 0);
  Earth(s, before, "Deep", -6, 11, -kLevelGroundDepth);
  // Ground past the home and under it, moving with it.
  Earth(s, home, "GroundPastHome", homeWidth, homeWidth + kGroundReach, 0);
  Earth(s, home, "GroundUnderHome", 0, homeWidth, -kLevelGroundDepth);
}

}  // namespace vt::game
