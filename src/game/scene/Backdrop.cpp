#include "game/scene/Backdrop.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/level/LandBuilder.h"
#include "game/scene/ParallaxLayer.h"
#include "game/scene/SceneParts.h"

namespace vt::game {
namespace {

// The theme strip's tiles: 16 units square, the first left edge at x -5, from y -8 to 8.
constexpr float kStripTile = 16;
constexpr float kStripLeft = -5;
constexpr float kSkyWidth = 14;  // the view is 11.25 units wide at the camera's normal size
// How far the ground reaches beyond the level's own ends, and the rock under it.
constexpr float kGroundReach = 60;
constexpr float kRockDepth = 6;         // the view never reaches 10 units below the ground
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

// Ground as deep as the level's own ground boxes, from `left` to `right`, grass on top.
void Ground(Scene& s, GameObject& parent, const std::string& name, float left, float right) {
  GameObject& o =
      parts::SpriteObject(s, name, LandBuilder::kEarthImage, {right - left, kLevelGroundDepth},
                          &parent, {(left + right) / 2, -kLevelGroundDepth / 2});
  auto* sprite = o.GetComponent<Sprite>();
  sprite->drawMode = Sprite::DrawMode::Tiled;
  sprite->tileSize = {1, 1};
  LandBuilder::DressGround(s, o, 0, right - left);
}

}  // namespace

Sprite& Backdrop::Build(Scene& s, Sprite& themeStrip, GameObject& home, float homeWidth) {
  GameObject& root = parts::Object(s, "Backdrop");
  // Behind everything: the sky from y -8 to 16, a little more than the camera ever shows; its
  // lower two thirds are the strip's own gradient (y -8 to 8). Only as large as the view, so
  // its picture stays small.
  ParallaxLayer& skyLayer = Layer(s, root, "Sky", "backdrop/sky0", {}, -8, 24, 1, -200);
  skyLayer.risesWithView = true;
  Sprite& sky = *skyLayer.gameObject().GetComponent<Sprite>();
  sky.size.x = kSkyWidth;
  ParallaxLayer& strip = Layer(s, root, "ThemeStrip", "", {kStripTile, kStripTile}, -kStripTile / 2,
                               kStripTile, 0, -101);
  strip.originX = kStripLeft;
  strip.lookOf = &themeStrip;
  Layer(s, root, "StarsFar", "backdrop/stars_far0", {8, 8}, -8, 40, 0.92f, -99).risesWithView =
      true;
  Layer(s, root, "Hills", "backdrop/hills0", {24, 6}, -3, 6, 0.6f, -98);
  Layer(s, root, "StarsNear", "backdrop/stars_near0", {11, 11}, -6, 33, 0.75f, -97).risesWithView =
      true;

  // Rock under all ground, darker than its earth, so the bottom of the view is never empty.
  Layer(s, root, "Underground", LandBuilder::kEarthImage, {1, 1}, -kLevelGroundDepth - kRockDepth,
        kRockDepth, 0, -2)
      .gameObject()
      .GetComponent<Sprite>()
      ->color = {0.42f, 0.36f, 0.40f, 1};
  for (int i = 0; i < root.childCount(); ++i)
    if (auto* layer = root.child(i)->GetComponent<ParallaxLayer>()) layer->Follow();
  // Ground before the start land (which begins at x -6) and past the home, moving with it.
  Ground(s, parts::Object(s, "GroundBeforeStart"), "Ground", -6 - kGroundReach, -6);
  Ground(s, home, "GroundPastHome", homeWidth, homeWidth + kGroundReach);
  return sky;
}

}  // namespace vt::game
