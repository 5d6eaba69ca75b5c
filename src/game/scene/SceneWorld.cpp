/*
 * Creates the fixed objects of the game scene's world and gives them their sprites, colliders,
 * animators and behaviours. Each builder that makes an object returns it, and the caller decides
 * where it is used; RunCamera, Vignette and Haptic hang theirs under an object passed in, so that
 * one has to exist first. The grounds share one helper and have their tops at y = 0, the level the
 * other pieces are placed from. The vignette, the pulse, the fever bar and the vent's figures
 * start inactive and stay unseen until other code activates them.
 */
#include "game/scene/SceneWorld.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/render/Material.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/imposter/VentBehaviour.h"
#include "game/level/LandBehaviour2.h"
#include "game/level/LandBuilder.h"
#include "game/level/StarBehaviour.h"
#include "game/run/PowerSlider.h"
#include "game/scene/CameraFollow.h"
#include "game/scene/MusicPlayer.h"
#include "game/scene/Palette.h"
#include "game/scene/SceneParts.h"
#include "game/scene/SoundCues.h"

namespace vt::game {
namespace {

using parts::Box;
using parts::Burst;
using parts::Object;
using parts::SpriteObject;

constexpr Vec2 kStarRest{-500, 500};

// A ground box: earth all the way down, grass along its top.
GameObject& DressedGround(Scene& s, const std::string& name, const std::string& tag, Vec2 center,
                          Vec2 size, GameObject* parent) {
  // The box is placed by its middle, so its top is center.y + size.y / 2. The callers here pass -2
  // and 4, which puts the top at 0, level with the parent's origin.
  GameObject& box = Box(s, name, tag, LandBuilder::kEarthImage, center, size, parent);
  LandBuilder::DressGround(s, box, 0, size.x);
  return box;
}

}  // namespace

GameObject& SceneWorld::StarPrefab(Scene& s) {
  GameObject& star = SpriteObject(s, names::kStar, "ui/coin", {0.8f, 0.8f}, nullptr, kStarRest, 2);
  star.SetTag(tags::kStar);
  // A trigger as large as the sprite: it reports being touched without stopping what runs into it.
  star.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f}, Vec2{}, true);
  star.AddComponent<StarBehaviour>();
  return star;
}

GameObject& SceneWorld::SkyStrip(Scene& s) {
  // At 20 by 16 with tiles of 16 by 16, the strip shows one and a quarter tiles across and a
  // single one upward. Order -100 keeps it behind the other sprites made here.
  GameObject& bg = SpriteObject(s, names::kSpaceShipBG, "home/shipbg", {20, 16}, nullptr, {}, -100);
  bg.GetComponent<Sprite>()->drawMode = Sprite::DrawMode::Tiled;
  bg.GetComponent<Sprite>()->tileSize = {16, 16};
  return bg;
}

GameObject& SceneWorld::RunCamera(Scene& s, GameObject& runController) {
  GameObject& cam = Object(s, names::kMainCamera, &runController, {3, 4});
  // Object takes only x and y, so the position is set again to bring in z = -10, which stands the
  // camera off the plane the sprites lie in.
  cam.SetLocalPosition({3, 4, -10});
  auto& camera = cam.AddComponent<Camera>();
  // Half the height of the view, in units: 10 up and 10 down from the camera. The vignette, the
  // pulse and kCoinCounterOnCamera are measured for this size, so change them together.
  camera.size = 10;
  camera.background = palette::kNight;
  cam.AddComponent<CameraFollow>();
  cam.AddComponent<Animator>("camera").SetEnabled(false);
  return cam;
}

GameObject& SceneWorld::StartLand(Scene& s) {
  GameObject& land = Object(s, names::kStartLand);
  // Half the ground's width: the box below is 12 wide around x = 0 and so runs from -6 to 6.
  land.AddComponent<LandBehaviour2>().landwidth = 6;
  Object(s, "SafePoint", &land, {1, 0.5f});
  DressedGround(s, "Ground", tags::kBottomBlock, {0, -2}, {12, 4}, &land);
  return land;
}

GameObject& SceneWorld::EtcStartLand(Scene& s) {
  GameObject& land = Object(s, "EtcStartLand", nullptr, {6, 0});
  // The centre is local to the land at x = 6. A width of 5 around 2.5 covers 0 to 5 there, which
  // is 6 to 11 in the world.
  DressedGround(s, "Ground", tags::kBottomBlock, {2.5f, -2}, {5, 4}, &land);
  return land;
}

// The ground runs from the home's own x to kHomeWidth, with the end point above its middle: 0 to
// 8, and 4. House and ship have fixed places instead, so a new width moves the ground and the end
// point but not them. Both pictures are 3.2 high and centred at 1.6, which sets their feet on y =
// 0.
GameObject& SceneWorld::Home(Scene& s) {
  GameObject& home = Object(s, names::kHome);
  Object(s, "HomeEnd", &home, {kHomeWidth / 2, 0.5f});  // first child: the end point
  DressedGround(s, "Finish", tags::kFinish, {kHomeWidth / 2, -2}, {kHomeWidth, 4}, &home);
  SpriteObject(s, "HomeHouse", "home/home", {3.2f, 3.2f}, &home, {2.4f, 1.6f}, 5);
  // The ship's rest place is the one its launch animation starts from.
  SpriteObject(s, "Ship", "home/ship", {1.6f, 3.2f}, &home, {5.5f, 1.6f}, 6);
  home.AddComponent<Animator>("home");
  return home;
}

GameObject& SceneWorld::HitParticle(Scene& s) {
  GameObject& hit = Object(s, names::kHitParticle);
  Burst(hit, {1, 0.9f, 0.5f, 1}, 18, 5, 0.3f);
  // The second burst, smaller and slower, needs a child of its own beside the one on the parent.
  Burst(Object(s, "HitSparks", &hit), {1, 1, 1, 1}, 10, 3, 0.2f);
  return hit;
}

GameObject& SceneWorld::Vignette(Scene& s, GameObject& cam) {
  GameObject& vignette = Object(s, "Vignette", &cam);
  // Half the framed area, a little more than the view's half height of 10 so the strips reach past
  // its edge. Each strip is moved inward by half its thickness: the left one is centred at -6 +
  // 0.65 = -5.35 and covers -6 to -4.7, the top one at 10.5 - 0.55 = 9.95 and covers 9.4 to 10.5.
  // The right and bottom strips reuse the same two pictures, mirrored.
  const float halfW = 6, halfH = 10.5f, side = 1.3f, band = 1.1f;
  SpriteObject(s, "VignetteLeft", "ui/vignette_side", {side, 2 * halfH}, &vignette,
               {-halfW + side / 2, 0}, 90);
  GameObject& right = SpriteObject(s, "VignetteRight", "ui/vignette_side", {side, 2 * halfH},
                                   &vignette, {halfW - side / 2, 0}, 90);
  right.GetComponent<Sprite>()->flipX = true;
  SpriteObject(s, "VignetteTop", "ui/vignette_top", {2 * halfW, band}, &vignette,
               {0, halfH - band / 2}, 90);
  GameObject& bottom = SpriteObject(s, "VignetteBottom", "ui/vignette_top", {2 * halfW, band},
                                    &vignette, {0, -halfH + band / 2}, 90);
  bottom.GetComponent<Sprite>()->flipY = true;
  vignette.SetActive(false);
  return vignette;
}

GameObject& SceneWorld::Haptic(Scene& s, GameObject& cam) {
  // 12 by 21 is the same area the vignette frames, and tiles of 6 by 7 fill it with two columns of
  // three. Order 91 lays the flash over the vignette's 90 and under the bonus text's 92.
  GameObject& haptic = SpriteObject(s, "Haptic", "engine/square", {12, 21}, &cam, {}, 91);
  haptic.GetComponent<Sprite>()->color = {1, 1, 1, 0.12f};
  haptic.GetComponent<Sprite>()->drawMode = Sprite::DrawMode::Tiled;
  haptic.GetComponent<Sprite>()->tileSize = {6, 7};
  haptic.AddComponent<Animator>("haptic");
  haptic.SetActive(false);
  return haptic;
}

GameObject& SceneWorld::FeverBar(Scene& s) {
  GameObject& bar = Object(s, "PowerSlider");
  // The material lives on the bar and the back sprite only points to it, so the bar must not go
  // before its back does. The fill is not given this material.
  auto& material = bar.AddComponent<Material>();
  material.SetFloat("_Cutoff", 1);
  auto& back = SpriteObject(s, "FeverBack", "ui/slider_back", {1.4f, 0.22f}, &bar, {}, 30);
  back.GetComponent<Sprite>()->material = &material;
  GameObject& fill = Object(s, "FeverFill", &bar);
  auto& image = fill.AddComponent<Image>();
  image.sprite = "ui/slider_fill";
  // Smaller than the back by 0.1 and 0.06, which leaves a rim of 0.05 at the ends and 0.03 above
  // and below.
  image.worldSize = {1.3f, 0.16f};
  image.fill = Image::Fill::Horizontal;
  image.color = {1, 0.55f, 0.2f, 1};
  image.order = 31;
  bar.AddComponent<PowerSlider>().feverFillImg = &image;
  bar.SetActive(false);
  return bar;
}

GameObject& SceneWorld::Vent(Scene& s) {
  GameObject& vent = SpriteObject(s, "Vent", "vent/vent", {1.4f, 0.7f}, nullptr, {-2, 0.3f}, 3);
  vent.AddComponent<Animator>("vent");
  auto& ventB = vent.AddComponent<VentBehaviour>();
  // The figures' order of 2 draws them behind the vent's 3, so the vent covers the part of them
  // that overlaps it. Entry i of the list is the figure with picture i.
  for (int i = 0; i < 3; ++i) {
    GameObject& figure =
        SpriteObject(s, "VentFigure" + std::to_string(i), "imposter/ventfigure" + std::to_string(i),
                     {0.9f, 0.9f}, &vent, {0, 0.35f}, 2);
    figure.SetActive(false);
    ventB.imposter.emplace_back(&figure);
  }
  return vent;
}

// Music and cues get an object and an audio source each, so neither shares a source with the
// other. SoundCues keeps pointers to ui and knockedParent, and both have to outlive it.
void SceneWorld::Sound(Scene& s, UIHandler& ui, GameObject& knockedParent) {
  GameObject& music = Object(s, "Music");
  music.AddComponent<AudioSource>();
  music.AddComponent<MusicPlayer>();
  GameObject& cues = Object(s, "SoundCues");
  cues.AddComponent<AudioSource>();
  auto& c = cues.AddComponent<SoundCues>();
  c.uihandler = &ui;
  c.knockedParent = &knockedParent;
}

std::string SceneWorld::LandName(int index) {
  std::string digits = std::to_string(index);
  // Pads to three digits and cuts nothing off: 7 gives "Land007", 42 "Land042" and 1234
  // "Land1234". The size is unsigned, so without the test 3 - 4 would wrap round to a huge count
  // of zeros.
  return "Land" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

}  // namespace vt::game
