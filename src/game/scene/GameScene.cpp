/*
 * Builds the whole game scene in one pass and wires its controllers to each other by reference.
 * The order follows the dependencies: world roots and the camera's children first, then the
 * templates, the lands and levels made from the loaded content, the controllers, the canvas, the
 * home screen, and last the backdrop and the ghost. The run controller, level generator and flow
 * controller made here share most of the references, and many pieces are handed to them as soon as
 * they exist.
 */
#include "game/scene/GameScene.h"

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/ads/BannerAdsHandler.h"
#include "game/ads/InterAdsHandler.h"
#include "game/ads/RVAdsHandler.h"
#include "game/core/Tags.h"
#include "game/flow/SessionHandler.h"
#include "game/flow/UIHandler.h"
#include "game/home/ThemeBehaviour.h"
#include "game/home/UIHandlerHome.h"
#include "game/imposter/YellowBirdManager.h"
#include "game/level/FeverBackdrop.h"
#include "game/level/LandBuilder.h"
#include "game/level/LevelHandler2.h"
#include "game/level/StarBehaviour.h"
#include "game/run/BirdManager2.h"
#include "game/run/GhostBird.h"
#include "game/scene/Backdrop.h"
#include "game/scene/GameContent.h"
#include "game/scene/HomeScreens.h"
#include "game/scene/Palette.h"
#include "game/flow/PauseMenu.h"
#include "game/scene/SceneCanvas.h"
#include "game/scene/SceneParts.h"
#include "game/scene/SceneTemplates.h"
#include "game/scene/SceneWorld.h"

namespace vt::game {

using parts::Burst;
using parts::Object;
using parts::SpriteObject;

// Empty when everything loaded. Build uses the same shared content without testing this, so a
// caller should ask here first.
std::string GameScene::CheckContent() { return GameContent::Shared().error; }

void GameScene::Build(Scene& s) {
  const GameContent& content = GameContent::Shared();

  // --- world roots
  GameObject& starPrefab = SceneWorld::StarPrefab(s);
  GameObject& parent = Object(s, names::kParent);
  GameObject& eggHolder = Object(s, "EggHolder");
  GameObject& yellowEggHolder = Object(s, "YellowEggHolder");
  GameObject& bg = SceneWorld::SkyStrip(s);

  // --- the run controller and the camera that rides with it
  GameObject& bmObj = Object(s, names::kBirdManager);
  auto& bm = bmObj.AddComponent<BirdManager2>();
  bm.ass = &bmObj.AddComponent<AudioSource>();
  bm.eggsounds = {"egg", "egg1", "egg2", "egg3", "egg4"};
  bm.trailCol = {{1.0f, 0.35f, 0.2f, 0.9f}, palette::kGold};
  bm.fontAss = {parts::kFont, parts::kFont};
  bm.eggHolder = &eggHolder;
  bm.yellowEggHolder = &yellowEggHolder;
  GameObject& cam = SceneWorld::RunCamera(s, bmObj);
  // Anchor, pool, star target and owl are children of the camera, so they keep their place in the
  // view as it moves.
  bm.anchor = &Object(s, "Anchor", &cam, {0, -6.4f});
  bm.bonusTxtPool = &Object(s, "BonusTxtPool", &cam);
  GameObject& starTarget = Object(s, "StarTarget", &cam, SceneWorld::kCoinCounterOnCamera);
  starPrefab.GetComponent<StarBehaviour>()->startarget = &starTarget;
  GameObject& owl = SpriteObject(s, names::kOwlWarning, "hazards/owl", {1, 1}, &cam, {4.5f, 3}, 40);
  bm.owlWarning = owl.GetComponent<Sprite>();
  // Every land and level below is built with these links, so the star target, the owl and the
  // tower egg template have to exist before the first one.
  const LandBuilder::Links links{&starTarget, &owl, &SceneTemplates::TowerEggTemplate(s)};
  GameObject& yellowBM = Object(s, "YellowBirdHolder", &bmObj, {-2, 0});
  yellowBM.AddComponent<YellowBirdManager>().eggHolder = &yellowEggHolder;
  bm.yellowBM = &yellowBM;

  // --- templates
  GameObject& bullet = SceneTemplates::BulletTemplate(s);
  // Birds and eggs are added in the same pass, so one skin index picks a matching pair from both
  // lists. All the bird templates share the one bullet template.
  for (int skin = 0; skin < HomeScreens::kSkinCount; ++skin) {
    bm.bird.emplace_back(&SceneTemplates::BirdTemplate(s, skin, bullet));
    bm.egg.emplace_back(&SceneTemplates::EggTemplate(s, skin));
  }
  bm.yellowBird = &SceneTemplates::YellowBirdTemplate(s);
  bm.imposterEgg = &SceneTemplates::ImposterEggTemplate(s);
  bm.bonustxt = &SceneTemplates::BonusTextTemplate(s);
  GameObject& deadSign = SceneTemplates::DeadSignTemplate(s);
  std::vector<ObjectRef> lands, levels;
  for (size_t i = 0; i < content.lands.size(); ++i)
    lands.emplace_back(&LandBuilder::BuildLand(s, content.lands[i],
                                               SceneWorld::LandName(static_cast<int>(i)), links));
  // Level names count from 1: content.levels[0] becomes "Level1".
  for (size_t i = 0; i < content.levels.size(); ++i)
    levels.emplace_back(
        &LandBuilder::BuildLevel(s, content.levels[i], "Level" + std::to_string(i + 1), links));

  // --- the level generator and the level's pieces
  GameObject& levelObj = Object(s, names::kLevelHandler);
  auto& lh = levelObj.AddComponent<LevelHandler2>();
  lh.lands = lands;
  lh.handmadeLevels = levels;
  lh.deadsign = &deadSign;
  lh.startland = &SceneWorld::StartLand(s);
  lh.etcStartLand = &SceneWorld::EtcStartLand(s);
  // Kept in a variable because the end skin and the ground past the home are attached to it
  // further down.
  GameObject& home = SceneWorld::Home(s);
  lh.home = &home;
  SceneWorld::HitParticle(s);
  bm.vignette = &SceneWorld::Vignette(s, cam);
  bm.haptic = &SceneWorld::Haptic(s, cam);
  bm.powerslider = &SceneWorld::FeverBar(s);
  // The two win bursts mirror each other, 4 units left and right of the camera's centre and 2
  // below it.
  bm.leftWinParitcle =
      &Burst(Object(s, "WinParticleLeft", &cam, {-4, -2}), palette::kGold, 30, 7, 0.35f);
  bm.rightWinParticle =
      &Burst(Object(s, "WinParticleRight", &cam, {4, -2}), palette::kGold, 30, 7, 0.35f);
  GameObject& vent = SceneWorld::Vent(s);

  // --- controllers
  GameObject& uiObj = Object(s, names::kUIHandler);
  auto& ui = uiObj.AddComponent<UIHandler>();
  ui.ass = &uiObj.AddComponent<AudioSource>();
  ui.deadsound = "die";
  ui.vent = &vent;
  ui.eggsParent = &parent;
  // The flow controller and the level generator refer to each other, so the second link, on lh,
  // can be set only now that both exist.
  ui.levelHandler = &lh;
  ui.birdManager = &bm;
  lh.uihandler = &ui;
  GameObject& homeObj = Object(s, names::kUIHandlerHome);
  auto& uiHome = homeObj.AddComponent<UIHandlerHome>();
  ui.uiHandlerHome = &uiHome;
  ui.interAdsHandler = &Object(s, "InterAdsHandler").AddComponent<InterAdsHandler>();
  ui.bannerAdsHandler = &Object(s, "BannerAdsHandler").AddComponent<BannerAdsHandler>();
  ui.rvAdsHandler = &Object(s, names::kRVAdsHandler).AddComponent<RVAdsHandler>();
  Object(s, "SessionHandler").AddComponent<SessionHandler>();

  // --- the canvas: in-game counters, screens and the home screen's lines
  SceneCanvas::Build(s, content, uiObj, ui, bm);
  // Each pass adds one entry to four lists, which keeps them parallel by theme: theme 2 adds
  // "blocks/block2", "blocks/earth2", "blocks/hard2" and the material "blast2". A new list per
  // theme has to be filled here too, or its index no longer matches.
  for (int theme = 0; theme < HomeScreens::kThemeCount; ++theme) {
    const std::string t = std::to_string(theme);
    ui.grassblocks.push_back("blocks/block" + t);
    ui.groundblocks.push_back("blocks/earth" + t);
    ui.hardblocks.push_back("blocks/hard" + t);
    // Material is a component, so each one needs an object of its own to live on.
    auto& blastMat = Object(s, "BlockBlastMat" + t).AddComponent<Material>();
    blastMat.name = "blast" + t;
    ui.blockBlastMat.emplace_back(&blastMat);
  }

  // --- the fever look of the sky
  auto& backdrop = cam.AddComponent<FeverBackdrop>();
  backdrop.levelHandler = &lh;
  backdrop.strip = bg.GetComponent<Sprite>();
  backdrop.feverSky = palette::kFeverSky;
  backdrop.feverStripTint = {1, 0.55f, 0.75f, 1};
  // The sky's lower part is the strip's own gradient: both take the same fever tint, so no seam
  // shows where the strip ends under a lifted view.
  backdrop.feverSkyLayerTint = backdrop.feverStripTint;

  // --- the home screen
  GameObject& endSkin = SpriteObject(s, "HomeEndSkin", "bird/skin0_end", {1, 1}, &home,
                                     {SceneWorld::kHomeWidth / 2 - 0.2f, 0.5f}, 7);
  uiHome.homeEndSkin = endSkin.GetComponent<Sprite>();
  // Needs the start button, which is dereferenced here, so the canvas has to be built before this
  // call.
  HomeScreens::Build(s, content, *ui.startbtn.get(), uiHome, ui);
  // The selected theme's background behind the run.
  auto& themeBg = bg.AddComponent<ThemeBehaviour>();
  themeBg.themeBg = &bg;
  // Added in theme order, so a theme's number is also its index in backgrounds.
  for (int theme = 0; theme < HomeScreens::kThemeCount; ++theme)
    themeBg.backgrounds.push_back(HomeScreens::ThemeBackground(theme));
  // These are the image names of theme 0, such as "blocks/block0"; the list has to hold the names
  // the scene's sprites are built with.
  for (const char* role : {"block", "bottom", "earth", "hard", "top", "cover"})
    themeBg.themedImages.push_back(std::string("blocks/") + role + "0");
  // The same four names that Backdrop::Build gives its sky, hills and star layers, so a layer
  // renamed there must be renamed here.
  for (const char* layer : {"sky", "hills", "stars_far", "stars_near"})
    themeBg.themedImages.push_back(std::string("backdrop/") + layer + "0");

  // Takes the strip's sprite and the home, and returns the sky's sprite, which the fever look
  // needs for its tint. It comes after the run controller so that the layers follow a camera that
  // has already moved.
  backdrop.skyLayer = &Backdrop::Build(s, *bg.GetComponent<Sprite>(), home, SceneWorld::kHomeWidth);
  bm.pauseMenu = &SceneCanvas::BuildPauseMenu(s, content, ui);
  SceneCanvas::BuildStoreNotice(s, content, ui);
  SceneWorld::Sound(s, ui, parent);

  // --- the ghost of the furthest attempt, behind both birds
  GameObject& ghostObj =
      SpriteObject(s, "Ghost", "bird/skin0_idle0", {1.1f, 1.1f}, nullptr, {}, 18);
  auto& ghost = ghostObj.AddComponent<GhostBird>();
  ghost.sprite = ghostObj.GetComponent<Sprite>();
  ghost.sprite->color = {1, 1, 1, GhostBird::kAlpha};
  // Hidden until GhostBird::Show finds a point to stand on; the size and image given above are
  // only placeholders, replaced by the bird's own.
  ghost.sprite->visible = false;
  // All three references are required: without the flow controller no attempt is noticed, and
  // without the other two Begin declines to start one.
  ghost.uihandler = &ui;
  ghost.birdManager = &bm;
  ghost.levelHandler = &lh;
}

}  // namespace vt::game
