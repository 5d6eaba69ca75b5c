#include "game/scene/GameScene.h"

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody2D.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Trail.h"
#include "game/ads/BannerAdsHandler.h"
#include "game/ads/InterAdsHandler.h"
#include "game/ads/RVAdsHandler.h"
#include "game/core/Tags.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/SessionHandler.h"
#include "game/flow/UIHandler.h"
#include "game/home/UIHandlerHome.h"
#include "game/imposter/ImposterEgg.h"
#include "game/imposter/StackImposterEgg.h"
#include "game/imposter/VentBehaviour.h"
#include "game/imposter/YellowBird.h"
#include "game/imposter/YellowBirdManager.h"
#include "game/imposter/YellowFrontCollider.h"
#include "game/level/LandBehaviour2.h"
#include "game/level/LandBuilder.h"
#include "game/level/LandTemplateFile.h"
#include "game/level/FeverBackdrop.h"
#include "game/level/LevelHandler2.h"
#include "game/level/ThunderBehaviour.h"
#include "game/level/StarBehaviour.h"
#include "game/run/BirdBehaviour.h"
#include "game/run/BirdFrontCollider.h"
#include "game/run/BirdManager2.h"
#include "game/run/BlockBehaviour.h"
#include "game/run/BonusText.h"
#include "game/run/BulletBehaviour.h"
#include "game/run/EggBehaviour.h"
#include "game/run/EggFrontCollider.h"
#include "game/run/PowerSlider.h"
#include "game/scene/Backdrop.h"
#include "game/scene/CameraFollow.h"
#include "game/scene/EggSquash.h"
#include "game/scene/MusicPlayer.h"
#include "game/scene/Palette.h"
#include "game/scene/SceneParts.h"
#include "game/scene/ScreenTransition.h"
#include "game/scene/SoundCues.h"
#include "platform/AssetDir.h"

namespace vt::game {
namespace {

using parts::Box;
using parts::Burst;
using parts::Label;
using parts::Object;
using parts::Panel;
using parts::SpriteObject;

// A ground box: earth all the way down, grass along its top.
GameObject& DressedGround(Scene& s, const std::string& name, const std::string& tag, Vec2 center,
                          Vec2 size, GameObject* parent) {
  GameObject& box = Box(s, name, tag, LandBuilder::kEarthImage, center, size, parent);
  LandBuilder::DressGround(s, box, 0, size.x);
  return box;
}

constexpr float kBirdSize = 0.9f;
constexpr float kEggSize = 0.75f;
constexpr float kHomeWidth = 8;
constexpr Vec2 kStarRest{-500, 500};
// The coin counter's place seen from the camera's centre at its normal size (96 canvas pixels
// a unit): 230 px left of and 140 px below the top-right corner.
constexpr Vec2 kCoinCounterOnCamera{3.2f, 8.5f};
constexpr Vec3 kBonusTextOnCamera{-1.5f, 1, 0};

// The land templates and hand-made levels, read once: content does not change while running.
struct Content {
  std::vector<LandDescription> lands, levels;
  std::string error;
};
const Content& LoadedContent() {
  static const Content content = [] {
    Content c;
    const std::string& root = AssetDir::Root();
    c.error = LandTemplateFile::LoadSet(root + "/lands", LandTemplateFile::Kind::Land, c.lands);
    if (c.error.empty())
      c.error = LandTemplateFile::LoadSet(root + "/levels", LandTemplateFile::Kind::HandMadeLevel,
                                          c.levels);
    return c;
  }();
  return content;
}


// Dust behind a runner, shown while it runs on a block.
GameObject& Dust(Scene& s, GameObject& parent, Vec2 at) {
  GameObject& dust = Object(s, "GroundParticle", &parent, at);
  auto& p = dust.AddComponent<ParticleSystem>();
  p.emission = ParticleSystem::Emission::Stream;
  p.looping = true;
  p.count = 12;
  p.lifetime = 0.4f;
  p.speed = 1.2f;
  p.size = 0.25f;
  p.direction = 160;
  p.spread = 40;
  p.gravity = -1;
  p.startColor = {0.85f, 0.80f, 0.70f, 0.8f};
  p.image = "effects/dust";
  dust.SetActive(false);
  return dust;
}

GameObject& BuildBirdTemplate(Scene& s, int skin, GameObject& bullet) {
  std::string frame = "bird/skin" + std::to_string(skin) + "_";
  GameObject& bird = s.CreateTemplate("Bird" + std::to_string(skin));
  bird.SetTag(tags::kBird);
  auto& sprite = bird.AddComponent<Sprite>();
  sprite.image = frame + "idle0";
  sprite.size = {1.1f, 1.1f};
  sprite.order = 20;
  auto& trail = bird.AddComponent<Trail>();
  trail.startColor = {1, 1, 1, 0.55f};
  trail.endColor = {1, 1, 1, 0};
  trail.time = 0.35f;
  trail.width = 0.35f;
  trail.emitting = false;
  auto& body = bird.AddComponent<Rigidbody2D>();
  body.SetFreezeRotation(true);
  bird.AddComponent<BoxCollider2D>(Vec2{kBirdSize * 0.8f, kBirdSize});
  bird.AddComponent<BoxCollider2D>(Vec2{kBirdSize * 0.9f, kBirdSize * 0.9f}, Vec2{}, true);
  auto& bb = bird.AddComponent<BirdBehaviour>();
  bb.birdidleframe = {frame + "idle0", frame + "idle1", frame + "idle2", frame + "dead"};
  bb.bullet = &bullet;

  GameObject& front = Object(s, "BirdFront", &bird, {0.5f, 0.05f});
  front.AddComponent<BoxCollider2D>(Vec2{0.2f, kBirdSize * 0.7f}, Vec2{}, true);
  front.AddComponent<BirdFrontCollider>().bird = &bird;
  bb.groundparticle = &Dust(s, bird, {-0.4f, -0.45f});
  GameObject& knife = SpriteObject(s, "Knife", "imposter/knife0", {0.6f, 0.6f}, &bird, {0.45f, -0.1f}, 21);
  knife.SetActive(false);
  bb.knife = &knife;
  return bird;
}

GameObject& BuildEggTemplate(Scene& s, int skin) {
  GameObject& egg = s.CreateTemplate("Egg" + std::to_string(skin));
  egg.SetTag(tags::kEgg);
  auto& sprite = egg.AddComponent<Sprite>();
  sprite.image = "egg/egg" + std::to_string(skin);
  sprite.size = {kEggSize, kEggSize};
  sprite.order = 15;
  egg.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
  egg.AddComponent<BoxCollider2D>(Vec2{kEggSize * 0.9f, kEggSize});
  egg.AddComponent<BoxCollider2D>(Vec2{kEggSize * 0.8f, kEggSize * 0.8f}, Vec2{}, true);
  Burst(egg, {1, 0.97f, 0.85f, 1}, 12, 3, 0.2f);
  egg.AddComponent<Animator>("egg");
  auto& eb = egg.AddComponent<EggBehaviour>();
  egg.AddComponent<EggSquash>();
  // The front stands at the egg's own x (the knock-off test measures from it); its box reaches
  // forward.
  GameObject& front = Object(s, "EggFront", &egg);
  front.AddComponent<BoxCollider2D>(Vec2{0.12f, kEggSize * 0.6f}, Vec2{0.42f, 0}, true);
  front.AddComponent<EggFrontCollider>().egg = &egg;
  eb.groundparticle = &Dust(s, egg, {-0.3f, -0.35f});
  return egg;
}

// The yellow bird: solid body (the player's bird and the bullets meet it by collision), the
// knife on a trigger in front, its run animation off until a crew is picked up.
GameObject& BuildYellowBirdTemplate(Scene& s) {
  GameObject& bird = s.CreateTemplate("YellowBird");
  bird.SetTag(tags::kImposter);
  auto& sprite = bird.AddComponent<Sprite>();
  sprite.image = "imposter/yellow0_idle";
  sprite.size = {1.1f, 1.1f};
  sprite.order = 19;
  bird.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
  bird.AddComponent<BoxCollider2D>(Vec2{kBirdSize * 0.8f, kBirdSize});
  bird.AddComponent<Animator>("yellowbird").SetEnabled(false);
  auto& yb = bird.AddComponent<YellowBird>();
  yb.skins = {"imposter/yellow0_idle", "imposter/yellow1_idle"};
  yb.deadSkins = {"imposter/yellow0_dead", "imposter/yellow1_dead"};
  yb.knifeSprites = {"imposter/knife0", "imposter/knife1"};
  yb.groundparticle = &Dust(s, bird, {-0.4f, -0.45f});

  // The front ends short of 0.8, where the bird's right probe starts.
  GameObject& front = Object(s, "YellowFront", &bird, {0.5f, 0.05f});
  front.AddComponent<BoxCollider2D>(Vec2{0.2f, kBirdSize * 0.7f}, Vec2{}, true);
  front.AddComponent<YellowFrontCollider>().yellowBird = &yb;
  front.AddComponent<Animator>("knife");
  GameObject& knife = SpriteObject(s, "Knife", "imposter/knife0", {0.55f, 0.55f}, &front, {0.05f, -0.1f}, 21);
  yb.knife = knife.GetComponent<Sprite>();
  return bird;
}

GameObject& BuildImposterEggTemplate(Scene& s) {
  GameObject& egg = s.CreateTemplate("ImposterEgg");
  egg.SetTag(tags::kEgg);
  auto& sprite = egg.AddComponent<Sprite>();
  sprite.image = "imposter/egg0";
  sprite.size = {kEggSize, kEggSize};
  sprite.order = 14;
  egg.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
  egg.AddComponent<BoxCollider2D>(Vec2{kEggSize * 0.9f, kEggSize});
  egg.AddComponent<BoxCollider2D>(Vec2{kEggSize * 0.8f, kEggSize * 0.8f}, Vec2{}, true);
  Burst(egg, {1, 0.85f, 0.2f, 1}, 12, 3, 0.2f);
  egg.AddComponent<Animator>("egg");
  auto& eb = egg.AddComponent<EggBehaviour>();
  eb.isImposter = true;
  auto& look = egg.AddComponent<ImposterEgg>();
  look.eggSprites = {"imposter/egg0", "imposter/egg1"};
  look.particleColor = {{1, 0.85f, 0.2f, 1}, {0.95f, 0.35f, 0.75f, 1}};
  GameObject& front = Object(s, "EggFront", &egg);
  front.AddComponent<BoxCollider2D>(Vec2{0.12f, kEggSize * 0.6f}, Vec2{0.42f, 0}, true);
  front.AddComponent<EggFrontCollider>().egg = &egg;
  eb.groundparticle = &Dust(s, egg, {-0.3f, -0.35f});
  return egg;
}

// An egg of an egg tower: it stays where the tower stacked it.
GameObject& BuildTowerEggTemplate(Scene& s) {
  GameObject& egg = s.CreateTemplate(tags::kStackImposterEgg);
  egg.SetTag(tags::kStackImposterEgg);
  auto& sprite = egg.AddComponent<Sprite>();
  sprite.image = "imposter/toweregg";
  sprite.size = {0.9f, 1};
  sprite.order = 3;
  egg.AddComponent<Rigidbody2D>().SetBodyType(Rigidbody2D::BodyType::Kinematic);
  egg.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.95f});
  Burst(egg, {0.6f, 0.9f, 0.3f, 1}, 12, 3, 0.2f);
  egg.AddComponent<StackImposterEgg>();
  return egg;
}

GameObject& BuildFeverBar(Scene& s) {
  GameObject& bar = Object(s, "PowerSlider");
  auto& material = bar.AddComponent<Material>();
  material.SetFloat("_Cutoff", 1);
  auto& back = SpriteObject(s, "FeverBack", "ui/slider_back", {1.4f, 0.22f}, &bar, {}, 30);
  back.GetComponent<Sprite>()->material = &material;
  GameObject& fill = Object(s, "FeverFill", &bar);
  auto& image = fill.AddComponent<Image>();
  image.sprite = "ui/slider_fill";
  image.worldSize = {1.3f, 0.16f};
  image.fill = Image::Fill::Horizontal;
  image.color = {1, 0.55f, 0.2f, 1};
  image.order = 31;
  bar.AddComponent<PowerSlider>().feverFillImg = &image;
  bar.SetActive(false);
  return bar;
}

// The fever bullet: a kinematic body that reports contacts with the level's static blocks.
GameObject& BuildBulletTemplate(Scene& s) {
  GameObject& bullet = s.CreateTemplate("Bullet");
  auto& sprite = bullet.AddComponent<Sprite>();
  sprite.image = "effects/bullet";
  sprite.size = {0.7f, 0.35f};
  sprite.order = 25;
  auto& body = bullet.AddComponent<Rigidbody2D>();
  body.SetBodyType(Rigidbody2D::BodyType::Kinematic);
  body.SetUseFullKinematicContacts(true);
  bullet.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.3f});
  bullet.AddComponent<BulletBehaviour>();
  return bullet;
}

// Three thunder slots under the progress slider; each holds a badge (shown by a perfect or the
// fever start) that pops in with a flash.
std::vector<ObjectRef> BuildThunderBadges(Scene& s, GameObject& slider) {
  std::vector<ObjectRef> badges;
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i);
    GameObject& slot = Panel(s, "ThunderSlot" + n, slider, {0.5f, 0}, {-120.0f + 120.0f * static_cast<float>(i), -80},
                             {100, 100}, "ui/thunder_off");
    GameObject& badge = Panel(s, "ThunderUI" + n, slot, {0.5f, 0.5f}, {0, 0}, {100, 100}, "ui/thunder");
    badge.AddComponent<Animator>("thunderbadge");
    GameObject& flash = Panel(s, "Flash", badge, {0.5f, 0.5f}, {0, 0}, {150, 300}, "effects/flash");
    flash.AddComponent<Animator>("thunder");
    flash.AddComponent<ThunderBehaviour>();
    badge.SetActive(false);
    badges.emplace_back(&badge);
  }
  return badges;
}

// The fever vignette: a glow along the four edges of the view. Four strips rather than one
// picture over the whole screen, so only the edges are blended.
GameObject& BuildVignette(Scene& s, GameObject& cam) {
  GameObject& vignette = Object(s, "Vignette", &cam);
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

// The scene's star, copied where an egg bursts. It must stay active (bursts find it by name),
// so it waits far up to the left, where no bird, egg or camera comes; it is the first root,
// so it is also the first star a bonus grid finds.
GameObject& BuildStarPrefab(Scene& s) {
  GameObject& star = SpriteObject(s, names::kStar, "ui/coin", {0.8f, 0.8f}, nullptr, kStarRest, 2);
  star.SetTag(tags::kStar);
  star.AddComponent<BoxCollider2D>(Vec2{0.8f, 0.8f}, Vec2{}, true);
  star.AddComponent<StarBehaviour>();
  return star;
}

// The fixed start land: ground from x = -6 to the first piece at x = 6.
GameObject& BuildStartLand(Scene& s, GameObject& levelRoot) {
  (void)levelRoot;
  GameObject& land = Object(s, names::kStartLand);
  land.AddComponent<LandBehaviour2>().landwidth = 6;
  Object(s, "SafePoint", &land, {1, 0.5f});
  DressedGround(s, "Ground", tags::kBottomBlock, {0, -2}, {12, 4}, &land);
  return land;
}

GameObject& BuildHome(Scene& s) {
  GameObject& home = Object(s, names::kHome);
  Object(s, "HomeEnd", &home, {kHomeWidth / 2, 0.5f});  // first child: the end point
  DressedGround(s, "Finish", tags::kFinish, {kHomeWidth / 2, -2}, {kHomeWidth, 4}, &home);
  SpriteObject(s, "HomeHouse", "home/home", {3.2f, 3.2f}, &home, {2.4f, 1.6f}, 5);
  // The ship's rest place is the one its launch animation starts from.
  SpriteObject(s, "Ship", "home/ship", {1.6f, 3.2f}, &home, {5.5f, 1.6f}, 6);
  home.AddComponent<Animator>("home");
  return home;
}

// The home screen's coin video, under the coin counter: three times the balance. Its first
// child is the coin burst the reward plays.
GameObject& BuildAdCoinButton(Scene& s, GameObject& parent, GameObject& uiObj) {
  Button& button = parts::ButtonObject(s, "AdCoinBtn", parent, {1, 1}, {-190, -270}, {320, 120},
                                       "ui/button", "", 0, uiObj, "AdCoinBtnClick");
  GameObject& btn = button.gameObject();
  GameObject& burst = Object(s, "AdCoinParticle", &btn);
  parts::Rect(burst, {0.5f, 0.5f}, {0, 0}, {200, 200});
  Burst(burst, palette::kGold, 30, 420, 40).image = "ui/coin";
  Panel(s, "AdCoinIcon", btn, {0, 0.5f}, {70, 4}, {70, 70}, "ui/coin");
  Label(s, "AdCoinBtnLabel", btn, {0.5f, 0.5f}, {30, 8}, {240, 100}, "\u25B6 x3", 56,
        palette::kInk);
  return btn;
}

// "Land007" for template 7.
std::string LandName(int index) {
  std::string digits = std::to_string(index);
  return "Land" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// The pause screen over everything of the game; its button takes the press that resumes, so
// that press clicks nothing underneath.
void BuildPauseMenu(Scene& s, UIHandler& ui) {
  GameObject& root = Object(s, "PauseMenu");
  root.AddComponent<Canvas>().sortOrder = 500;
  GameObject& overlay = Panel(s, "PauseOverlay", root, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, "", palette::kShade);
  overlay.AddComponent<Button>();
  GameObject& card = Panel(s, "PauseCard", overlay, {0.5f, 0.5f}, {0, 520}, {760, 380}, "ui/panel",
                           palette::kPanel);
  Label(s, "PauseTitle", card, {0.5f, 0.5f}, {0, 60}, {700, 150}, "PAUSED", 110, palette::kInk);
  Label(s, "PauseHint", card, {0.5f, 0.5f}, {0, -80}, {700, 80}, "Tap to go on", 56, palette::kInk);
  overlay.AddComponent<ScreenTransition>();
  overlay.SetActive(false);
  auto& pause = root.AddComponent<PauseMenu>();
  pause.overlay = &overlay;
  pause.uihandler = &ui;
}

// The music, and the cues for what has no sound of its own.
void BuildSound(Scene& s, UIHandler& ui, GameObject& knockedParent) {
  GameObject& music = Object(s, "Music");
  music.AddComponent<AudioSource>();
  music.AddComponent<MusicPlayer>();
  GameObject& cues = Object(s, "SoundCues");
  cues.AddComponent<AudioSource>();
  auto& c = cues.AddComponent<SoundCues>();
  c.uihandler = &ui;
  c.knockedParent = &knockedParent;
}

}  // namespace

std::string GameScene::CheckContent() { return LoadedContent().error; }

void GameScene::Build(Scene& s) {
  const Content& content = LoadedContent();

  // --- world roots
  GameObject& starPrefab = BuildStarPrefab(s);
  GameObject& parent = Object(s, names::kParent);
  GameObject& eggHolder = Object(s, "EggHolder");
  GameObject& yellowEggHolder = Object(s, "YellowEggHolder");
  // One tile high: the theme's starry strip behind the level; the backdrop carries it on.
  GameObject& bg = SpriteObject(s, names::kSpaceShipBG, "home/shipbg", {20, 16}, nullptr, {}, -100);
  bg.GetComponent<Sprite>()->drawMode = Sprite::DrawMode::Tiled;
  bg.GetComponent<Sprite>()->tileSize = {16, 16};

  // --- the run controller and the camera that rides with it
  GameObject& bmObj = Object(s, names::kBirdManager);
  GameObject& cam = Object(s, names::kMainCamera, &bmObj, {3, 4});
  // Far enough back to show the imposter 2 units behind the stack.
  cam.SetLocalPosition({3, 4, -10});
  auto& camera = cam.AddComponent<Camera>();
  camera.size = 10;
  camera.background = palette::kNight;
  cam.AddComponent<CameraFollow>();
  auto& camAnim = cam.AddComponent<Animator>("camera");
  camAnim.SetEnabled(false);
  GameObject& anchor = Object(s, "Anchor", &cam, {0, -6.4f});
  GameObject& bonusTxtPool = Object(s, "BonusTxtPool", &cam);
  GameObject& starTarget = Object(s, "StarTarget", &cam, kCoinCounterOnCamera);
  starPrefab.GetComponent<StarBehaviour>()->startarget = &starTarget;
  GameObject& owl = SpriteObject(s, names::kOwlWarning, "hazards/owl", {1, 1}, &cam, {4.5f, 3}, 40);
  GameObject& towerEgg = BuildTowerEggTemplate(s);
  const LandBuilder::Links links{&starTarget, &owl, &towerEgg};
  GameObject& yellowBM = Object(s, "YellowBirdHolder", &bmObj, {-2, 0});
  yellowBM.AddComponent<YellowBirdManager>().eggHolder = &yellowEggHolder;

  // --- templates
  GameObject& bullet = BuildBulletTemplate(s);
  GameObject& birdT = BuildBirdTemplate(s, 0, bullet);
  GameObject& eggT = BuildEggTemplate(s, 0);
  GameObject& yellowBirdT = BuildYellowBirdTemplate(s);
  GameObject& imposterEggT = BuildImposterEggTemplate(s);
  GameObject& bonusTxt = s.CreateTemplate("BonusTxt");
  auto& bonusText = bonusTxt.AddComponent<Text>();
  bonusText.worldHeight = 0.7f;
  bonusText.color = palette::kGold;
  bonusText.order = 60;
  bonusTxt.AddComponent<BonusText>();
  // Under the pool (which rides with the camera): a little ahead of and above the bird.
  bonusTxt.SetLocalPosition(kBonusTextOnCamera);
  GameObject& deadSign = s.CreateTemplate("DeadSign");
  deadSign.SetTag(tags::kDeadSign);
  auto& signSprite = deadSign.AddComponent<Sprite>();
  signSprite.image = "markers/deadsign";
  signSprite.size = {1, 1};
  signSprite.order = 4;

  std::vector<ObjectRef> lands, levels;
  for (size_t i = 0; i < content.lands.size(); ++i)
    lands.emplace_back(&LandBuilder::BuildLand(s, content.lands[i], LandName(static_cast<int>(i)), links));
  for (size_t i = 0; i < content.levels.size(); ++i)
    levels.emplace_back(
        &LandBuilder::BuildLevel(s, content.levels[i], "Level" + std::to_string(i + 1), links));

  // --- level pieces of the scene
  GameObject& levelObj = Object(s, names::kLevelHandler);
  GameObject& startLand = BuildStartLand(s, levelObj);
  GameObject& etcStartLand = Object(s, "EtcStartLand", nullptr, {6, 0});
  DressedGround(s, "Ground", tags::kBottomBlock, {2.5f, -2}, {5, 4}, &etcStartLand);
  GameObject& home = BuildHome(s);
  GameObject& hit = Object(s, names::kHitParticle);
  Burst(hit, {1, 0.9f, 0.5f, 1}, 18, 5, 0.3f);
  Burst(Object(s, "HitSparks", &hit), {1, 1, 1, 1}, 10, 3, 0.2f);
  GameObject& vignette = BuildVignette(s, cam);
  // The pulse's flash over the whole view, drawn as a few large tiles of a plain square: one
  // full-screen picture would be rasterised at full size the first time each pulse size shows.
  GameObject& haptic = SpriteObject(s, "Haptic", "engine/square", {12, 21}, &cam, {}, 91);
  haptic.GetComponent<Sprite>()->color = {1, 1, 1, 0.12f};
  haptic.GetComponent<Sprite>()->drawMode = Sprite::DrawMode::Tiled;
  haptic.GetComponent<Sprite>()->tileSize = {6, 7};
  haptic.AddComponent<Animator>("haptic");
  haptic.SetActive(false);
  GameObject& feverBar = BuildFeverBar(s);
  GameObject& winLeft = Object(s, "WinParticleLeft", &cam, {-4, -2});
  GameObject& winRight = Object(s, "WinParticleRight", &cam, {4, -2});
  auto& leftWin = Burst(winLeft, palette::kGold, 30, 7, 0.35f);
  auto& rightWin = Burst(winRight, palette::kGold, 30, 7, 0.35f);

  // --- the vent the imposter climbs out of
  GameObject& vent = SpriteObject(s, "Vent", "vent/vent", {1.4f, 0.7f}, nullptr, {-2, 0.3f}, 3);
  vent.AddComponent<Animator>("vent");
  auto& ventB = vent.AddComponent<VentBehaviour>();
  for (int i = 0; i < 3; ++i) {
    GameObject& figure = SpriteObject(s, "VentFigure" + std::to_string(i),
                                      "imposter/ventfigure" + std::to_string(i), {0.9f, 0.9f}, &vent,
                                      {0, 0.35f}, 2);
    figure.SetActive(false);
    ventB.imposter.emplace_back(&figure);
  }

  // --- controllers
  GameObject& uiObj = Object(s, names::kUIHandler);
  auto& ui = uiObj.AddComponent<UIHandler>();
  auto& uiSound = uiObj.AddComponent<AudioSource>();
  GameObject& homeObj = Object(s, names::kUIHandlerHome);
  auto& uiHome = homeObj.AddComponent<UIHandlerHome>();
  auto& inter = Object(s, "InterAdsHandler").AddComponent<InterAdsHandler>();
  auto& banner = Object(s, "BannerAdsHandler").AddComponent<BannerAdsHandler>();
  auto& rvAds = Object(s, names::kRVAdsHandler).AddComponent<RVAdsHandler>();
  Object(s, "SessionHandler").AddComponent<SessionHandler>();

  // --- the canvas: in-game counters, screens and the home screen's lines
  GameObject& canvas = Object(s, "Canvas");
  canvas.AddComponent<Canvas>();
  // Behind the counters: a shade that keeps them readable over whatever the level has up there.
  Panel(s, "HudShade", canvas, {0.5f, 1}, {0, -200}, {1080, 400}, "ui/hud_shade");
  // The banner's frame: it hangs from y 175, where the run controller places it, down to the
  // bottom edge, 25 pixels above the 150-pixel banner.
  GameObject& bannerBg = Panel(s, "BannerBg", canvas, {0.5f, 0}, {0, 175}, {1080, 175}, "ui/banner_bg",
                               {0.93f, 0.94f, 0.97f, 1});
  bannerBg.GetComponent<RectTransform>()->pivot = {0.5f, 1};
  // The ad counter: seconds counted since the last full-screen ad, in a small HUD pill.
  GameObject& adPill = Panel(s, "AdTimerPill", canvas, {0, 1}, {120, -140}, {170, 96}, "ui/slider_back");
  Label(s, "AdTimerCaption", adPill, {0.5f, 1}, {0, -22}, {170, 36}, "AD TIMER", 24, palette::kDim);
  Text& startTimer = Label(s, "StartTimerTxt", adPill, {0.5f, 0}, {0, 32}, {170, 50}, "0", 40);
  Text& score = Label(s, "ScoreTxt", canvas, {0.5f, 1}, {0, -140}, {600, 140}, "0", 120);
  // The counter's coin stays on every screen; CoinImg, the run's own, stands on top of it.
  Panel(s, "CoinCounterIcon", canvas, {1, 1}, {-230, -140}, {90, 90}, "ui/coin");
  GameObject& coinImg = Panel(s, "CoinImg", canvas, {1, 1}, {-230, -140}, {90, 90}, "ui/coin");
  Text& coins = Label(s, "StarTxt", canvas, {1, 1}, {-110, -140}, {150, 90}, "0", 64);
  coinImg.SetActive(false);
  GameObject& imposterMode = Panel(s, "ImposterModeTxt", canvas, {0.5f, 1}, {0, -720}, {560, 96},
                                   "ui/panel", palette::kImposter);
  Label(s, "ImposterModeLabel", imposterMode, {0.5f, 0.5f}, {0, 0}, {540, 80}, "IMPOSTER MODE", 52,
        Color::White());
  imposterMode.SetActive(false);

  GameObject& sliderObj = Panel(s, "ProgressSlider", canvas, {0.5f, 1}, {0, -280}, {640, 36},
                                "ui/slider_back");
  auto& slider = sliderObj.AddComponent<Slider>();
  slider.interactable = false;
  slider.trackImage = "ui/slider_back";
  slider.fillImage = "ui/slider_fill";
  slider.handleColor = Color::Clear();
  Text& left = Label(s, "LeftTxt", sliderObj, {0, 0.5f}, {-60, 0}, {100, 80}, "1", 56);
  Text& right = Label(s, "RightTxt", sliderObj, {1, 0.5f}, {60, 0}, {100, 80}, "2", 56);
  ui.thunderUI = BuildThunderBadges(s, sliderObj);
  sliderObj.SetActive(false);

  // High in the sky, clear of the ground and of the walls a first level has.
  GameObject& guide = Panel(s, "Guide", canvas, {0.5f, 1}, {0, -790}, {860, 230}, "ui/panel",
                            palette::kPanel);
  Label(s, "GuideTxt", guide, {0.5f, 0.5f}, {0, 0}, {820, 200},
        "HOLD to lay eggs\nand climb the walls!", 60, palette::kInk);
  guide.SetActive(false);

  // Tap to start: the whole screen is the button; the home screen's lines stand on it.
  GameObject& startBtn = Panel(s, "TapToStart", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, "",
                               Color::Clear());
  startBtn.AddComponent<Button>().AddListener(uiObj.ref(), "StartGame");
  Text& mainLevel = Label(s, "MainLevelTxt", startBtn, {0.5f, 1}, {0, -390}, {900, 120}, "Level 1", 100,
                          Color::White());
  Text& mainScore = Label(s, "MainScoreTxt", startBtn, {0.5f, 1}, {-220, -560}, {400, 160},
                          "Score\n0", 54);
  Text& mainBest = Label(s, "MainBestTxt", startBtn, {0.5f, 1}, {220, -560}, {400, 160}, "Best\n0", 54);
  // Over the earth below the bird, never over the bird itself.
  GameObject& tap = Panel(s, "TapHint", startBtn, {0.5f, 0}, {0, 330}, {720, 170}, "ui/button");
  Label(s, "TapHintTxt", tap, {0.5f, 0.5f}, {0, 8}, {700, 150}, "TAP TO START", 72, palette::kInk);
  GameObject& adCoinBtn = BuildAdCoinButton(s, startBtn, uiObj);
  startBtn.SetActive(false);

  GameObject& winMenu = Panel(s, "WinMenu", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, "", palette::kShade);
  // The win and loss cards stand high, over the sky: the bird below stays in sight.
  GameObject& winPanel = Panel(s, "WinPanel", winMenu, {0.5f, 0.5f}, {0, 300}, {880, 760}, "ui/panel",
                               palette::kPanel);
  Label(s, "WinTitle", winPanel, {0.5f, 1}, {0, -130}, {820, 140}, "LEVEL COMPLETE!", 76, palette::kInk);
  Text& winScore = Label(s, "WinScoreTxt", winPanel, {0.5f, 0.5f}, {0, 60}, {820, 120}, "Score 0", 70,
                         palette::kInk);
  parts::ButtonObject(s, "NextLevelBtn", winPanel, {0.5f, 0}, {0, 250}, {620, 160}, "ui/button_green",
                      "NEXT LEVEL", 64, uiObj, "NextLevelBtnClick");
  parts::ButtonObject(s, "WinReloadBtn", winPanel, {0.5f, 0}, {0, 90}, {440, 120}, "ui/button",
                      "CONTINUE", 48, uiObj, "ReloadLevelOnWinOrLose");
  winMenu.SetActive(false);

  GameObject& reloadMenu = Panel(s, "ReloadMenu", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, "",
                                 palette::kShade);
  GameObject& losePanel = Panel(s, "LosePanel", reloadMenu, {0.5f, 0.5f}, {0, 300}, {880, 1060}, "ui/panel",
                                palette::kPanel);
  Label(s, "LoseTitle", losePanel, {0.5f, 1}, {0, -130}, {820, 140}, "OOPS!", 90, palette::kInk);
  Text& reloadScore = Label(s, "ReloadScoreTxt", losePanel, {0.5f, 0.5f}, {-180, 190}, {360, 120}, "0", 80,
                            palette::kInk);
  Text& reloadBest = Label(s, "ReloadBestTxt", losePanel, {0.5f, 0.5f}, {180, 190}, {360, 120}, "0", 80,
                           palette::kInk);
  Label(s, "ReloadScoreCaption", losePanel, {0.5f, 0.5f}, {-180, 290}, {360, 60}, "SCORE", 40, palette::kInk);
  Label(s, "ReloadBestCaption", losePanel, {0.5f, 0.5f}, {180, 290}, {360, 60}, "BEST", 40, palette::kInk);
  GameObject& record = Object(s, "BestScoreParticle", &losePanel);
  parts::Rect(record, {0.5f, 0.5f}, {180, 190}, {200, 200});
  Burst(record, palette::kGold, 24, 240, 22).playOnAwake = true;
  record.SetActive(false);
  // A video buys the revive: the play mark says so before the tap.
  parts::ButtonObject(s, "ReviveBtn", losePanel, {0.5f, 0}, {0, 470}, {620, 170}, "ui/button_green",
                      "\u25B6 REVIVE", 68, uiObj, "ReviveBtnClick");
  Button& retry = parts::ButtonObject(s, "RetryBtn", losePanel, {0.5f, 0}, {0, 275}, {620, 160},
                                      "ui/button_red", "RETRY", 64, uiObj, "RetryBtnClick");
  parts::ButtonObject(s, "LoseReloadBtn", losePanel, {0.5f, 0}, {0, 95}, {440, 120}, "ui/button",
                      "PLAY ON", 48, uiObj, "ReloadLevelOnWinOrLose");
  reloadMenu.SetActive(false);

  // --- wiring: the flow controller
  ui.scoretxt = &score;
  ui.startxt = &coins;
  ui.lefttxt = &left;
  ui.righttxt = &right;
  ui.reloadscoretxt = &reloadScore;
  ui.reloadbesttxt = &reloadBest;
  ui.winscoretxt = &winScore;
  ui.mainscoretxt = &mainScore;
  ui.mainbesttxt = &mainBest;
  ui.mainleveltxt = &mainLevel;
  ui.startTimerTxt = &startTimer;
  ui.slider = &slider;
  ui.startbtn = &startBtn;
  ui.winmenu = &winMenu;
  ui.reloadmenu = &reloadMenu;
  ui.retryBtn = &retry.gameObject();
  ui.bestscoreparticle = &record;
  ui.coinImg = &coinImg;
  ui.vent = &vent;
  ui.eggsParent = &parent;
  ui.guide = &guide;
  ui.deadsound = "die";
  ui.ass = &uiSound;
  ui.uiHandlerHome = &uiHome;
  ui.interAdsHandler = &inter;
  ui.bannerAdsHandler = &banner;
  ui.rvAdsHandler = &rvAds;
  ui.adCoinBtn = &adCoinBtn;
  ui.levelHandler = &levelObj.AddComponent<LevelHandler2>();
  ui.grassblocks = {BlockBehaviour::kGreenBlock};
  ui.groundblocks = {BlockBehaviour::kGroundBlock};
  ui.hardblocks = {"blocks/hard0"};
  auto& blastMat = Object(s, "BlockBlastMat0").AddComponent<Material>();
  blastMat.name = "blast0";
  ui.blockBlastMat = {&blastMat};

  // --- the fever look of the sky
  auto& backdrop = cam.AddComponent<FeverBackdrop>();
  backdrop.levelHandler = ui.levelHandler;
  backdrop.strip = bg.GetComponent<Sprite>();
  backdrop.feverSky = palette::kFeverSky;
  backdrop.feverStripTint = {1, 0.55f, 0.75f, 1};

  // --- the level generator
  auto& lh = *levelObj.GetComponent<LevelHandler2>();
  lh.startland = &startLand;
  lh.lands = lands;
  lh.handmadeLevels = levels;
  lh.home = &home;
  lh.deadsign = &deadSign;
  lh.etcStartLand = &etcStartLand;
  lh.uihandler = &ui;

  // --- the run controller
  auto& bm = bmObj.AddComponent<BirdManager2>();
  ui.birdManager = &bm;
  bm.ass = &bmObj.AddComponent<AudioSource>();
  bm.bird = {&birdT};
  bm.egg = {&eggT};
  bm.eggsounds = {"egg", "egg1", "egg2", "egg3", "egg4"};
  bm.bonustxt = &bonusTxt;
  bm.vignette = &vignette;
  bm.haptic = &haptic;
  bm.bonusTxtPool = &bonusTxtPool;
  bm.powerslider = &feverBar;
  bm.eggHolder = &eggHolder;
  bm.yellowEggHolder = &yellowEggHolder;
  bm.yellowBM = &yellowBM;
  bm.yellowBird = &yellowBirdT;
  bm.imposterEgg = &imposterEggT;
  bm.imposterModeTxt = &imposterMode;
  bm.leftWinParitcle = &leftWin;
  bm.rightWinParticle = &rightWin;
  bm.trailCol = {{1.0f, 0.35f, 0.2f, 0.9f}, palette::kGold};
  bm.bannerBg = bannerBg.GetComponent<Image>();
  bm.anchor = &anchor;
  bm.fontAss = {"DejaVuSans-Bold", "DejaVuSans-Bold"};
  bm.owlWarning = owl.GetComponent<Sprite>();
  owl.SetActive(true);

  // --- the home screen
  uiHome.homeEndSkins = {"bird/skin0_idle0"};
  GameObject& endSkin = SpriteObject(s, "HomeEndSkin", "bird/skin0_idle0", {1, 1}, &home,
                                     {kHomeWidth / 2 - 0.2f, 0.5f}, 7);
  uiHome.homeEndSkin = endSkin.GetComponent<Sprite>();

  backdrop.skyLayer = &Backdrop::Build(s, *bg.GetComponent<Sprite>(), home, kHomeWidth);
  BuildPauseMenu(s, ui);
  BuildSound(s, ui, parent);
  for (GameObject* screen : {&winMenu, &reloadMenu, &startBtn}) screen->AddComponent<ScreenTransition>();
}

}  // namespace vt::game
