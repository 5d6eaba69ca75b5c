/*
 * Builds the game's UI screens from their descriptions in GameContent and hands pointers to the
 * named elements to the controllers that fill them in and show them. Check compares a table of
 * screen, name and kind with the content; the builders look the same names up without testing the
 * result themselves, so Check belongs before them. UIHandler is the shared hub: Build fills most
 * of its pointers, and BuildStoreNotice then reads one of them back, which fixes their order. The
 * controllers keep plain pointers to objects created in the scene and own none of them.
 */
#include "game/scene/SceneCanvas.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/flow/DeveloperOptions.h"
#include "game/flow/PauseMenu.h"
#include "game/flow/StoreNotice.h"
#include "game/flow/UIHandler.h"
#include "game/home/CoinCounter.h"
#include "game/home/SkinPopupMenu.h"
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
// A Panel row covers both elements taken as an Image (BannerBg, GuideImg, PopupSkinImg) and ones
// used as bare objects (CoinImg, ThunderUI0); ImposterModeTxt is a Panel too, whatever its ending
// says. A new lookup by name in the builders needs its row here, or Check passes content that
// lacks the element.
constexpr Need kNeeds[] = {
    {"hud", "ScoreTxt", Kind::Text},
    {"hud", "StarTxt", Kind::Text},
    {"hud", "StartTimerTxt", Kind::Text},
    {"hud", "CoinImg", Kind::Panel},
    {"hud", "AdTimerPill", Kind::Panel},
    {"hud", "BannerBg", Kind::Panel},
    {"hud", "ImposterModeTxt", Kind::Panel},
    {"hud", "ImposterGoalTxt", Kind::Text},
    {"hud", "ProgressSlider", Kind::Slider},
    {"hud", "LeftTxt", Kind::Text},
    {"hud", "RightTxt", Kind::Text},
    {"hud", "ThunderUI0", Kind::Panel},
    {"hud", "ThunderUI1", Kind::Panel},
    {"hud", "ThunderUI2", Kind::Panel},
    {"hud", "Flash0", Kind::Panel},
    {"hud", "Flash1", Kind::Panel},
    {"hud", "Flash2", Kind::Panel},
    {"guide", "Guide", Kind::Button},
    {"start", "TapToStart", Kind::Touch},
    {"start", "MainLevelTxt", Kind::Text},
    {"start", "MainScoreTxt", Kind::Text},
    {"start", "MainBestTxt", Kind::Text},
    {"start", "AdCoinBtn", Kind::Button},
    {"start", "AdCoinParticle", Kind::Rect},
    {"win", "WinMenu", Kind::Panel},
    {"win", "WinScoreTxt", Kind::Text},
    {"loss", "ReloadMenu", Kind::Panel},
    {"loss", "ReloadScoreTxt", Kind::Text},
    {"loss", "ReloadBestTxt", Kind::Text},
    {"loss", "RetryBtn", Kind::Button},
    {"loss", "ReviveBtn", Kind::Button},
    {"win", "ShareBtn", Kind::Button},
    {"loss", "BestScoreParticle", Kind::Rect},
    {"pause", "PauseMenu", Kind::Canvas},
    {"pause", "PauseOverlay", Kind::Touch},
    {"guide", "GuideImg", Kind::Panel},
    {"guide", "GuideTxt", Kind::Text},
    {"win", "WinKeepTxt", Kind::Text},
    {"rate", "RateMenu", Kind::Canvas},
    {"popup", "PopupShade", Kind::Panel},
    {"popup", "PopupSkinImg", Kind::Panel},
    {"popup", "PopupParticle", Kind::Rect},
    {"popup", "LostItBtn", Kind::Button},
    {"popup", "PopupSkinBtn", Kind::Button},
    {"notice", "NoticeMenu", Kind::Canvas},
    {"notice", "NoticeCard", Kind::Panel},
    {"notice", "MendedTxt", Kind::Text},
    {"notice", "DiskFullTxt", Kind::Text},
};

// The counters of a run; the thunder badges pop in with a flash.
void WireHud(const ScreenObjects& hud, UIHandler& ui, BirdManager2& bm) {
  ui.scoretxt = &hud.Get<Text>("ScoreTxt");
  ui.startxt = &hud.Get<Text>("StarTxt");
  hud["StarTxt"].AddComponent<CoinCounter>();
  ui.startTimerTxt = &hud.Get<Text>("StartTimerTxt");
  // The developer option is read once, as the screen is built; changing it later does not reach
  // the pill through this line.
  hud["AdTimerPill"].SetActive(DeveloperOptions::Get().adTimer);
  ui.coinImg = &hud["CoinImg"];
  ui.slider = &hud.Get<Slider>("ProgressSlider");
  ui.lefttxt = &hud.Get<Text>("LeftTxt");
  ui.righttxt = &hud.Get<Text>("RightTxt");
  // The digit in the name ties the parts together: pass 1 gives Flash1 its behaviour and appends
  // ThunderUI1, so thunderUI[1] is that badge. The list is appended to, not assigned, so the order
  // of the passes is the order of the badges.
  for (int i = 0; i < 3; ++i) {
    std::string n = std::to_string(i);
    hud["Flash" + n].AddComponent<ThunderBehaviour>();
    ui.thunderUI.emplace_back(&hud["ThunderUI" + n]);
  }
  bm.imposterModeTxt = &hud["ImposterModeTxt"];
  bm.imposterGoalTxt = &hud["ImposterGoalTxt"];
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
  // Speed and size are on the canvas's scale, hence 420 and 40 where a burst in the world has
  // numbers such as 5 and 0.3. Burst returns the system it made, so its default image can be
  // swapped for the coin in the same statement.
  parts::Burst(start["AdCoinParticle"], palette::kGold, 30, 420, 40).image = "ui/coin";
}

void WireLoss(const ScreenObjects& loss, UIHandler& ui) {
  ui.reloadmenu = &loss["ReloadMenu"];
  ui.reloadscoretxt = &loss.Get<Text>("ReloadScoreTxt");
  ui.reloadbesttxt = &loss.Get<Text>("ReloadBestTxt");
  ui.retryBtn = &loss["RetryBtn"];
  ui.reviveBtn = &loss["ReviveBtn"];
  // A new best score bursts over the best score as the screen shows.
  GameObject& record = loss["BestScoreParticle"];
  // Other bursts wait for code to play them; this one starts by itself when its object wakes. That
  // is why the handler is given the object below and not the particle system.
  parts::Burst(record, palette::kGold, 24, 240, 22).playOnAwake = true;
  ui.bestscoreparticle = &record;
}

// Screens over the win screen: above the game canvas, under the shops, the pause and the ads.
constexpr int kOverWinSort = 100;

// The skin offer, over the win screen, a modal canvas of its own: while it shows, nothing under
// it takes a press. Its buttons call the offer itself.
void BuildSkinPopup(Scene& s, const GameContent& content, UIHandler& ui) {
  // The menu object is made first because it serves twice in the Build call: as the parent of the
  // popup's elements and as the object whose methods the buttons call. SkinPopupMenu, which holds
  // those methods, joins it only afterwards.
  GameObject& menu = parts::Object(s, "SkinPopupMenu");
  auto& modal = menu.AddComponent<Canvas>();
  modal.sortOrder = kOverWinSort;
  modal.modal = true;
  ScreenObjects popup = ScreenBuilder::Build(s, content.Screen("popup"), &menu, &menu);
  auto& offer = menu.AddComponent<SkinPopupMenu>();
  // birdId is the list the fresh component starts with. One image is appended per id in the same
  // order, so both lists share their indices: an id of 3 in second place puts "bird/skin3_unlock"
  // at index 1.
  for (int skin : offer.birdId)
    offer.skinPopupImgs.push_back("bird/skin" + std::to_string(skin) + "_unlock");
  offer.skinPopupImg = &popup.Get<Image>("PopupSkinImg");
  offer.popupParticle = &parts::Burst(popup["PopupParticle"], palette::kGold, 40, 520, 36);
  offer.lostitBtn = &popup["LostItBtn"];
  // Hidden only once everything is wired. The canvas is modal, so leaving it active would block
  // the screens under it from the start; the handler's pointer is the way to show it.
  menu.SetActive(false);
  ui.skinPopupMenu = &menu;
}

}  // namespace

std::string SceneCanvas::Check(const GameContent& content) {
  // Require answers with an empty string when the element is there and of the right kind. The loop
  // stops at the first row that fails, so with StarTxt and RightTxt both missing only StarTxt is
  // reported, being earlier in the table.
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
  // Screens made through this share the one canvas and send their clicks to uiObj. The order of
  // the calls matters, since a screen built later lies over the earlier ones: hud, start, guide,
  // win, loss.
  auto screen = [&](const char* name) {
    return ScreenBuilder::Build(s, content.Screen(name), &canvas, &uiObj);
  };
  WireHud(screen("hud"), ui, bm);
  ScreenObjects start = screen("start");
  WireStart(start, ui);
  // Over tap to start: a tap on the guide pages it rather than starting the run.
  ScreenObjects guide = screen("guide");
  ui.guide = &guide["Guide"];
  ui.guideimg = &guide.Get<Image>("GuideImg");
  ui.guidetxt = &guide.Get<Text>("GuideTxt");
  ui.guideimgs = {"ui/guide0", "ui/guide1", "ui/guide2"};
  ScreenObjects win = screen("win");
  ui.winmenu = &win["WinMenu"];
  ui.winscoretxt = &win.Get<Text>("WinScoreTxt");
  ui.shareBtn = &win["ShareBtn"];
  ui.winkeeptxt = &win.Get<Text>("WinKeepTxt");
  ScreenObjects loss = screen("loss");
  BuildSkinPopup(s, content, ui);
  WireLoss(loss, ui);
  // With no parent the rate screen is a root with a canvas of its own, yet its buttons still call
  // uiObj. What is kept is the address of the scene's object; the ScreenObjects it was looked up
  // in is a temporary that ends with this statement.
  ui.ratemenu = &ScreenBuilder::Build(s, content.Screen("rate"), nullptr, &uiObj)["RateMenu"];
  // The transition goes on the very objects the handler holds as winmenu, reloadmenu and startbtn.
  // The guide, the rate screen and the skin offer get none here.
  for (GameObject* shown : {&win["WinMenu"], &loss["ReloadMenu"], &start["TapToStart"]})
    shown->AddComponent<ScreenTransition>();
}

// The controller sits on the canvas object while the transition sits on the overlay inside it, so
// the two can be switched separately. The menu keeps a pointer to ui, which must therefore live as
// long as the menu does.
PauseMenu& SceneCanvas::BuildPauseMenu(Scene& s, const GameContent& content, UIHandler& ui) {
  ScreenObjects pause = ScreenBuilder::Build(s, content.Screen("pause"), nullptr, nullptr);
  GameObject& overlay = pause["PauseOverlay"];
  overlay.AddComponent<ScreenTransition>();
  auto& menu = pause["PauseMenu"].AddComponent<PauseMenu>();
  menu.overlay = &overlay;
  menu.uihandler = &ui;
  return menu;
}

void SceneCanvas::BuildStoreNotice(Scene& s, const GameContent& content, const UIHandler& ui) {
  ScreenObjects notice = ScreenBuilder::Build(s, content.Screen("notice"), nullptr, nullptr);
  auto& shown = notice["NoticeMenu"].AddComponent<StoreNotice>();
  // Copies the pointer as it is now, so Build must already have set startbtn; a later change to
  // ui.startbtn would not reach the notice.
  shown.tapToStart = ui.startbtn;
  shown.card = &notice["NoticeCard"];
  shown.mended = &notice["MendedTxt"];
  shown.diskFull = &notice["DiskFullTxt"];
}

}  // namespace vt::game
