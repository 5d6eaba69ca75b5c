#include "game/scene/SceneCanvas.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/UiLayout.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/UIHandler.h"
#include "game/level/ThunderBehaviour.h"
#include "game/run/BirdManager2.h"
#include "game/scene/GameContent.h"
#include "game/scene/Palette.h"
#include "game/scene/SceneParts.h"
#include "game/scene/ScreenBuilder.h"
#include "game/scene/ScreenTransition.h"

namespace vt::game {
namespace {

using Kind = UiElement::Kind;

// Every element the code below finds by name, with the kind it takes it as.
struct Need {
  const char* screen;
  const char* name;
  Kind kind;
};
constexpr Need kNeeds[] = {
    {"hud", "ScoreTxt", Kind::Text},          {"hud", "StarTxt", Kind::Text},
    {"hud", "StartTimerTxt", Kind::Text},     {"hud", "CoinImg", Kind::Panel},
    {"hud", "BannerBg", Kind::Panel},         {"hud", "ImposterModeTxt", Kind::Panel},
    {"hud", "ProgressSlider", Kind::Slider},  {"hud", "LeftTxt", Kind::Text},
    {"hud", "RightTxt", Kind::Text},          {"hud", "ThunderUI0", Kind::Panel},
    {"hud", "ThunderUI1", Kind::Panel},       {"hud", "ThunderUI2", Kind::Panel},
    {"hud", "Flash0", Kind::Panel},           {"hud", "Flash1", Kind::Panel},
    {"hud", "Flash2", Kind::Panel},           {"guide", "Guide", Kind::Panel},
    {"start", "TapToStart", Kind::Touch},     {"start", "MainLevelTxt", Kind::Text},
    {"start", "MainScoreTxt", Kind::Text},    {"start", "MainBestTxt", Kind::Text},
    {"start", "AdCoinBtn", Kind::Button},     {"start", "AdCoinParticle", Kind::Rect},
    {"win", "WinMenu", Kind::Panel},          {"win", "WinScoreTxt", Kind::Text},
    {"loss", "ReloadMenu", Kind::Panel},      {"loss", "ReloadScoreTxt", Kind::Text},
    {"loss", "ReloadBestTxt", Kind::Text},    {"loss", "RetryBtn", Kind::Button},
    {"loss", "BestScoreParticle", Kind::Rect}, {"pause", "PauseMenu", Kind::Canvas},
    {"pause", "PauseOverlay", Kind::Touch},
};

// The counters of a run; the thunder badges pop in with a flash.
void WireHud(const ScreenObjects& hud, UIHandler& ui, BirdManager2& bm) {
  ui.scoretxt = &hud.Get<Text>("ScoreTxt");
  ui.startxt = &hud.Get<Text>("StarTxt");
  ui.startTimerTxt = &hud.Get<Text>("StartTimerTxt");
  ui.coinImg = &hud["CoinImg"];
  ui.slider = &hud.Get<Slider>("ProgressSlider");
  ui.lefttxt = &hud.Get<Text>("LeftTxt");
  ui.righttxt = &hud.Get<Text>("RightTxt");
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i);
    hud["Flash" + n].AddComponent<ThunderBehaviour>();
    ui.thunderUI.emplace_back(&hud["ThunderUI" + n]);
  }
  bm.imposterModeTxt = &hud["ImposterModeTxt"];
  bm.bannerBg = &hud.Get<Image>("BannerBg");
}

// Tap to start, with the home screen's lines and the coin video; its first child's burst
// plays the coins the video pays.
void WireStart(const ScreenObjects& start, UIHandler& ui) {
  ui.startbtn = &start["TapToStart"];
  ui.mainleveltxt = &start.Get<Text>("MainLevelTxt");
  ui.mainscoretxt = &start.Get<Text>("MainScoreTxt");
  ui.mainbesttxt = &start.Get<Text>("MainBestTxt");
  ui.adCoinBtn = &start["AdCoinBtn"];
  parts::Burst(start["AdCoinParticle"], palette::kGold, 30, 420, 40).image = "ui/coin";
}

void WireLoss(const ScreenObjects& loss, UIHandler& ui) {
  ui.reloadmenu = &loss["ReloadMenu"];
  ui.reloadscoretxt = &loss.Get<Text>("ReloadScoreTxt");
  ui.reloadbesttxt = &loss.Get<Text>("ReloadBestTxt");
  ui.retryBtn = &loss["RetryBtn"];
  // A new best score bursts over the best score as the screen shows.
  GameObject& record = loss["BestScoreParticle"];
  parts::Burst(record, palette::kGold, 24, 240, 22).playOnAwake = true;
  ui.bestscoreparticle = &record;
}

}  // namespace

std::string SceneCanvas::Check(const GameContent& content) {
  for (const Need& need : kNeeds)
    if (std::string error = content.Screen(need.screen).Require(need.name, need.kind);
        !error.empty())
      return error;
  return "";
}

void SceneCanvas::Build(Scene& s, const GameContent& content, GameObject& uiObj, UIHandler& ui,
                        BirdManager2& bm) {
  GameObject& canvas = parts::Object(s, "Canvas");
  canvas.AddComponent<Canvas>();
  auto screen = [&](const char* name) {
    return ScreenBuilder::Build(s, content.Screen(name), &canvas, &uiObj);
  };
  WireHud(screen("hud"), ui, bm);
  ui.guide = &screen("guide")["Guide"];
  ScreenObjects start = screen("start");
  WireStart(start, ui);
  ScreenObjects win = screen("win");
  ui.winmenu = &win["WinMenu"];
  ui.winscoretxt = &win.Get<Text>("WinScoreTxt");
  ScreenObjects loss = screen("loss");
  WireLoss(loss, ui);
  for (GameObject* shown : {&win["WinMenu"], &loss["ReloadMenu"], &start["TapToStart"]})
    shown->AddComponent<ScreenTransition>();
}

void SceneCanvas::BuildPauseMenu(Scene& s, const GameContent& content, UIHandler& ui) {
  ScreenObjects pause = ScreenBuilder::Build(s, content.Screen("pause"), nullptr, nullptr);
  GameObject& overlay = pause["PauseOverlay"];
  overlay.AddComponent<ScreenTransition>();
  auto& menu = pause["PauseMenu"].AddComponent<PauseMenu>();
  menu.overlay = &overlay;
  menu.uihandler = &ui;
}

}  // namespace vt::game
