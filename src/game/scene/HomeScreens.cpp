#include "game/scene/HomeScreens.h"

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/ParticleSystem.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "game/flow/UIHandler.h"
#include "game/home/BirdUnlock.h"
#include "game/home/NewBirdUnlock.h"
#include "game/home/NewCharMenu.h"
#include "game/home/NewThemeUnlock.h"
#include "game/home/PanelBehaviour.h"
#include "game/home/ThemePanelBehaviour.h"
#include "game/home/ThemeUnlock.h"
#include "game/home/UIHandlerHome.h"
#include "game/scene/Palette.h"
#include "game/scene/PressFeedback.h"
#include "game/scene/SceneParts.h"

namespace vt::game {
namespace {

using parts::Burst;
using parts::Label;
using parts::Panel;

constexpr int kMenuSortOrder = 300;
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr float kPageStep = 1371;  // the pager's page spacing: a neighbour page is off screen
constexpr const char* kBuyOn = "ui/button_green";
constexpr const char* kBuyOff = "ui/button_off";

std::string Id(int n) { return std::to_string(n); }
std::string SkinPicture(int skin, const char* pose) { return "bird/skin" + Id(skin) + "_" + pose; }

// A control: a picture with a button that calls `method` on target, sinking when pressed.
Button& Control(Scene& s, const std::string& name, GameObject& parent, Vec2 pos, Vec2 size,
                const std::string& image, GameObject& target, const std::string& method,
                Vec2 anchor = kCenter) {
  GameObject& o = Panel(s, name, parent, anchor, pos, size, image);
  auto& button = o.AddComponent<Button>();
  button.AddListener(target.ref(), method);
  o.AddComponent<AudioSource>();
  o.AddComponent<PressFeedback>();
  return button;
}

Text& Caption(Scene& s, const std::string& name, GameObject& parent, Vec2 pos, Vec2 size,
              const std::string& text, int fontSize, Color color = palette::kInk) {
  return Label(s, name, parent, kCenter, pos, size, text, fontSize, color);
}

// A coin amount on a price tag (the tag's coin at its left).
Text& PriceLabel(Scene& s, const std::string& name, GameObject& tag, Vec2 size, int price, int fontSize) {
  return Caption(s, name, tag, {size.x * 0.12f, 2}, {size.x * 0.7f, size.y}, Id(price), fontSize);
}

// A menu: its own modal canvas, a shade over the game, a card with a ribbon title, a coin
// counter and a close button.
struct Menu {
  GameObject* root;
  GameObject* card;
  Text* coins;
  GameObject* coinPill;
};

Menu BuildMenu(Scene& s, const std::string& name, const std::string& title, GameObject& homeObj,
               const std::string& closeMethod) {
  GameObject& root = parts::Object(s, name);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortOrder = kMenuSortOrder;
  canvas.modal = true;
  GameObject& shade = Panel(s, name + "Shade", root, kCenter, {0, 0}, {1080, 1920}, "", palette::kShade);
  GameObject& card = Panel(s, name + "Card", shade, kCenter, {0, 60}, {1030, 1580}, "ui/panel", palette::kPanel);
  GameObject& ribbon = Panel(s, name + "Ribbon", card, kCenter, {0, 760}, {640, 160}, "ui/shop_ribbon");
  Label(s, name + "Title", ribbon, kCenter, {0, 12}, {560, 120}, title, 78, Color::White());
  GameObject& pill = Panel(s, name + "CoinPill", card, kCenter, {-300, 640}, {300, 94}, "ui/price_tag");
  Text& coins = PriceLabel(s, name + "CoinTxt", pill, {300, 94}, 0, 50);
  Control(s, name + "Close", card, {430, 720}, {130, 130}, "ui/close", homeObj, closeMethod);
  root.SetActive(false);
  return {&root, &card, &coins, &pill};
}

// The buy control of a shop page: child 0 is the picture that shows whether it can be pressed.
Button& BuyButton(Scene& s, const std::string& name, GameObject& page, Vec2 pos, int price,
                  const std::string& caption, Text*& priceTxt) {
  const Vec2 size{600, 170};
  GameObject& o = Panel(s, name, page, kCenter, pos, size, "", Color::Clear());
  auto& button = o.AddComponent<Button>();
  button.AddListener(page.ref(), "PanelCoinBtnClick");
  o.AddComponent<AudioSource>();
  o.AddComponent<PressFeedback>();
  Panel(s, name + "Img", o, kCenter, {0, 0}, size, kBuyOn);
  Caption(s, name + "Caption", o, {0, 42}, {560, 60}, caption, 40, Color::White());
  Panel(s, name + "Coin", o, kCenter, {-90, -18}, {70, 70}, "ui/coin");
  priceTxt = &Caption(s, name + "Price", o, {40, -14}, {240, 80}, Id(price), 58, Color::White());
  return button;
}

// ---------------------------------------------------------------- skin menu

// A random slot of a shop page.
NewBirdUnlock& BuildSkinSlot(Scene& s, GameObject& page, int skin, Vec2 pos, float size) {
  GameObject& slot = parts::Object(s, "SkinSlot" + Id(skin), &page);
  parts::Rect(slot, kCenter, pos, {size, size});
  auto& unlock = slot.AddComponent<NewBirdUnlock>();
  unlock.birdId = skin;
  slot.AddComponent<Animator>("skinslot");
  Burst(slot, palette::kGold, 24, 380, 34).image = "effects/hit";
  GameObject& owned = Panel(s, "SkinOwned" + Id(skin), slot, kCenter, {0, 0}, {size, size}, "ui/slot_unlocked");
  Panel(s, "SkinPic" + Id(skin), owned, kCenter, {0, 0}, {size * 0.92f, size * 0.92f}, SkinPicture(skin, "unlock"));
  auto& select = owned.AddComponent<Button>();
  select.AddListener(slot.ref(), "SelectBtnClick");
  owned.AddComponent<PressFeedback>();
  GameObject& locked = Panel(s, "SkinLock" + Id(skin), slot, kCenter, {0, 0}, {size, size}, "ui/slot_locked");
  GameObject& border = Panel(s, "SkinBorder" + Id(skin), locked, kCenter, {0, 0}, {size * 1.12f, size * 1.12f},
                             "ui/slot_highlight");
  border.SetActive(false);
  Panel(s, "SkinLockPic" + Id(skin), locked, kCenter, {0, 0}, {size * 0.85f, size * 0.85f}, SkinPicture(skin, "lock"));
  unlock.skinUnlockBtn = &owned;
  unlock.skinLockImg = &locked;
  owned.SetActive(false);
  return unlock;
}

// A per-skin button: its picture (locked or unlocked) over a frame, and its controls below.
GameObject& BuildSkinButton(Scene& s, GameObject& page, int skin, Vec2 pos, float size,
                            const std::string& type, int price, const std::string& caption) {
  Panel(s, "SkinFrame" + Id(skin), page, kCenter, pos, {size, size}, "ui/slot_unlocked");
  GameObject& btn = Panel(s, "CharBtn" + Id(skin), page, kCenter, pos, {size * 0.92f, size * 0.92f},
                          SkinPicture(skin, "lock"));
  auto& b = btn.AddComponent<BirdUnlock>();
  b.unlockType = type;
  b.birdId = skin;
  b.coinVal = price;
  auto& button = btn.AddComponent<Button>();
  button.AddListener(btn.ref(), "SelectBtnClick");
  button.interactable = false;
  btn.AddComponent<PressFeedback>();
  const Vec2 below{0, -size * 0.5f - 48};
  const Vec2 control{size, 80};
  if (type == "coin") {
    Button& coin = Control(s, "SkinCoinBtn" + Id(skin), btn, below, control, "ui/price_tag", btn, "CoinBtnClick");
    PriceLabel(s, "SkinPrice" + Id(skin), coin.gameObject(), control, price, 40);
    b.skinCoinBtn = &coin.gameObject();
  } else if (type == "ads") {
    Button& ad = Control(s, "SkinAdBtn" + Id(skin), btn, below, {size * 0.7f, 84}, "ui/video_tag", btn, "AdBtnClick");
    b.skinAdBtn = &ad.gameObject();
  }
  Button& select = Control(s, "SkinSelectBtn" + Id(skin), btn, below, control, "ui/button_green", btn, "SelectBtnClick");
  Caption(s, "SkinSelectTxt" + Id(skin), select.gameObject(), {0, 6}, control, "USE", 40, Color::White());
  select.gameObject().SetActive(false);
  b.selectBtn = &select.gameObject();
  if (!caption.empty())
    b.levelTxt = &Caption(s, "SkinCaption" + Id(skin), btn, below, {size + 40, 60}, caption, 30).gameObject();
  return btn;
}

struct SkinPage {
  const char* title;
  std::vector<int> random;  // the buy button's slots (empty: no buy button)
  struct Button {
    int skin;
    const char* type;
    int price;
  };
  std::vector<Button> buttons;
};

const std::vector<SkinPage>& SkinPages() {
  static const std::vector<SkinPage> pages = {
      {"CLASSICS", {1, 2, 3, 4, 5, 6}, {{0, "default", 0}, {7, "coin", 1000}, {8, "ads", 0}}},
      {"DRESSED UP", {9, 10, 11, 12, 13, 14}, {{15, "coin", 2500}, {16, "ads", 0}}},
      {"CHARACTERS", {17, 18, 19, 20, 21, 22}, {{23, "coin", 4000}, {24, "ads", 0}, {25, "coin", 6000}, {26, "ads", 0}}},
      {"PRIZES", {}, {}},
  };
  return pages;
}

void BuildSkinMenu(Scene& s, GameObject& homeObj, UIHandlerHome& home) {
  Menu menu = BuildMenu(s, "CharMenu", "SKINS", homeObj, "HideCharMenu");
  home.charmenu = menu.root;
  home.skinCoinTxt = menu.coins;
  home.charbtn.assign(HomeScreens::kSkinCount - 1, {});
  for (int skin = 1; skin < HomeScreens::kSkinCount; ++skin) {
    home.charlockimg.push_back(SkinPicture(skin, "lock"));
    home.charunlockimg.push_back(SkinPicture(skin, "unlock"));
  }

  GameObject& strip = parts::Object(s, "SkinPages", menu.card);
  parts::Rect(strip, kCenter, {0, 0}, {1000, 1300});
  auto& pager = strip.AddComponent<NewCharMenu>();
  const auto& pages = SkinPages();
  for (size_t p = 0; p < pages.size(); ++p) {
    const SkinPage& def = pages[p];
    GameObject& page = parts::Object(s, "SkinPage" + Id(static_cast<int>(p) + 1), &strip);
    parts::Rect(page, kCenter, {kPageStep * static_cast<float>(p), 0}, {1000, 1300});
    Caption(s, "SkinPageTitle" + Id(static_cast<int>(p) + 1), page, {0, 530}, {900, 90}, def.title, 56);
    if (!def.random.empty()) {
      auto& panel = page.AddComponent<PanelBehaviour>();
      panel.panelId = static_cast<int>(p) + 1;
      panel.disableCoinBtnImg = kBuyOff;
      panel.enableCoinBtnImg = kBuyOn;
      panel.coinTxt = menu.coins;
      for (size_t i = 0; i < def.random.size(); ++i) {
        const Vec2 at{-290.0f + 290.0f * static_cast<float>(i % 3), 370.0f - 280.0f * static_cast<float>(i / 3)};
        panel.panelSkins.emplace_back(&BuildSkinSlot(s, page, def.random[i], at, 250));
      }
      Text* price = nullptr;
      panel.panelCoinBtn = &BuyButton(s, "SkinBuyBtn" + Id(panel.panelId), page, {0, -170}, panel.coinsValue[0],
                                      "RANDOM SKIN", price);
      panel.panelCoinBtnTxt = price;
      pager.panels.emplace_back(&panel);
    }
    const float spacing = def.buttons.size() > 2 ? 235 : 300;
    const float first = -spacing * static_cast<float>(def.buttons.size() - 1) / 2;
    for (size_t i = 0; i < def.buttons.size(); ++i) {
      const auto& b = def.buttons[i];
      const Vec2 at{first + spacing * static_cast<float>(i), -450};
      if (b.skin == 0)  // the default skin: always owned, a slot of its own
        BuildSkinSlot(s, page, 0, at, 200);
      else
        home.charbtn[static_cast<size_t>(b.skin - 1)] = &BuildSkinButton(s, page, b.skin, at, 200, b.type, b.price, "");
    }
    if (def.random.empty()) {
      // The prize skins: won in the egg game (27-32) and given by the skin offer (33-38).
      for (int i = 0; i < 12; ++i) {
        const int skin = 27 + i;
        const Vec2 at{-360.0f + 240.0f * static_cast<float>(i % 4), 380.0f - 320.0f * static_cast<float>(i / 4)};
        home.charbtn[static_cast<size_t>(skin - 1)] = &BuildSkinButton(
            s, page, skin, at, 190, skin <= 32 ? "minigame" : "popup", 0, skin <= 32 ? "EGG GAME" : "GIFT");
      }
    }
  }

  // Arrows and page dots along the card's foot.
  GameObject& card = *menu.card;
  pager.leftBtn = &Control(s, "PageLeft", card, {-330, -705}, {130, 130}, "ui/arrow_left", strip, "LeftBtnClick").gameObject();
  pager.rightBtn = &Control(s, "PageRight", card, {330, -705}, {130, 130}, "ui/arrow_right", strip, "RightBtnClick").gameObject();
  ObjectRef* dots[] = {&pager.panel1Option, &pager.panel2Option, &pager.panel3Option, &pager.panel4Option};
  for (int i = 0; i < 4; ++i) {
    GameObject& dot = Panel(s, "PageDot" + Id(i + 1), card, kCenter, {-120.0f + 80.0f * static_cast<float>(i), -705}, {48, 48}, "ui/page_dot");
    *dots[i] = &Panel(s, "PageDotOn" + Id(i + 1), dot, kCenter, {0, 0}, {64, 64}, "ui/page_dot_on");
  }
}

// ---------------------------------------------------------------- theme menu

struct ThemeCard {
  const char* name;
  const char* type;
  int price;  // "coin": coins; "level": the level that gives it
};
constexpr ThemeCard kThemeCards[HomeScreens::kThemeCount] = {
    {"MEADOW", "level", 1}, {"SNOW", "level", 10}, {"DESERT", "coin", 1500}, {"CANDY", "ads", 0}};

std::string ThemePicture(int theme) { return theme == 0 ? "home/shipbg" : "home/shipbg" + Id(theme); }
std::string ThemeBlock(int theme) { return "blocks/block" + Id(theme); }

void BuildThemeMenu(Scene& s, GameObject& homeObj, UIHandlerHome& home, UIHandler& ui) {
  Menu menu = BuildMenu(s, "ThemeMenu", "THEMES", homeObj, "HideThemeMenu");
  home.thememenu = menu.root;
  home.themeCoinTxt = menu.coins;
  ui.themeStarTxt = menu.coins;
  ui.themeCoinAdParticle = &Burst(*menu.coinPill, palette::kGold, 30, 420, 40, "ui/coin");
  Button& video = Control(s, "ThemeCoinVideoBtn", *menu.card, {20, 640}, {250, 94}, "ui/button_green", homeObj,
                          "ThemeMenuCoinVideoBtnClick");
  Caption(s, "ThemeCoinVideoTxt", video.gameObject(), {0, 6}, {250, 94}, "\u25B6 +100", 42, Color::White());

  GameObject& page = parts::Object(s, "ThemePage", menu.card);
  parts::Rect(page, kCenter, {0, 0}, {1000, 1500});
  auto& panel = page.AddComponent<ThemePanelBehaviour>();
  panel.disableCoinBtnImg = kBuyOff;
  panel.enableCoinBtnImg = kBuyOn;
  panel.coinTxt = menu.coins;
  ui.themePanelBehaviour = &page;

  GameObject& preview = Panel(s, "ThemeDemo", page, kCenter, {0, 430}, {860, 360}, ThemePicture(0));
  Panel(s, "ThemeDemoFrame", preview, kCenter, {0, 0}, {880, 380}, "ui/theme_selected");

  for (int t = 0; t < HomeScreens::kThemeCount; ++t) {
    const ThemeCard& def = kThemeCards[t];
    const Vec2 at{t % 2 == 0 ? -235.0f : 235.0f, t < 2 ? 80.0f : -290.0f};
    const Vec2 size{420, 300};
    GameObject& cardObj = Panel(s, "ThemeBtn" + Id(t), page, kCenter, at, size, "ui/theme_button");
    cardObj.AddComponent<Button>().AddListener(cardObj.ref(), "SelectBtnClick");
    cardObj.AddComponent<PressFeedback>();
    cardObj.AddComponent<Animator>("themeslot");
    Burst(cardObj, palette::kGold, 28, 420, 36);
    // Child 0: the owned picture; child 1: the "selected" marker; child 2: the lock cover.
    GameObject& picture = Panel(s, "ThemePic" + Id(t), cardObj, kCenter, {0, 26}, {370, 200}, ThemePicture(t));
    Panel(s, "ThemePicBlock" + Id(t), picture, kCenter, {120, -40}, {80, 80}, ThemeBlock(t));
    GameObject& marker = Panel(s, "ThemeSelected" + Id(t), cardObj, kCenter, {0, 0}, {size.x + 12, size.y + 12},
                               "ui/theme_selected");
    marker.SetActive(false);
    GameObject& cover = Panel(s, "ThemeLock" + Id(t), cardObj, kCenter, {0, 26}, {370, 200}, "ui/slot_locked");
    GameObject& border = Panel(s, "ThemeBorder" + Id(t), cover, kCenter, {0, 0}, {400, 230}, "ui/slot_highlight");
    border.SetActive(false);
    Panel(s, "ThemeLockIcon" + Id(t), cover, kCenter, {0, 0}, {100, 100}, "ui/lock_small");
    Caption(s, "ThemeName" + Id(t), cardObj, {0, -112}, {380, 50}, def.name, 34);

    auto& slot = cardObj.AddComponent<NewThemeUnlock>();
    slot.themeId = t;
    slot.themeUnlockBtn = &picture;
    slot.themeLockImg = &cover;
    slot.themeDemoImg = &preview;
    panel.panelThemes.emplace_back(&slot);

    auto& unlock = cardObj.AddComponent<ThemeUnlock>();
    unlock.themeId = t;
    unlock.unlockType = def.type;
    const Vec2 below{0, -size.y / 2 - 50};
    const Vec2 control{260, 84};
    if (std::string(def.type) == "level") {
      unlock.themeLevelNo = def.price;
      unlock.levelTxt = &Caption(s, "ThemeLevelTxt" + Id(t), cardObj, below, {380, 70}, "LEVEL " + Id(def.price), 40).gameObject();
    } else if (std::string(def.type) == "coin") {
      unlock.coinVal = def.price;
      Button& coin = Control(s, "ThemeCoinBtn" + Id(t), cardObj, below, control, "ui/price_tag", cardObj, "CoinBtnClick");
      PriceLabel(s, "ThemePrice" + Id(t), coin.gameObject(), control, def.price, 44);
      unlock.themeCoinBtn = &coin.gameObject();
    } else {
      unlock.themeAdBtn = &Control(s, "ThemeAdBtn" + Id(t), cardObj, below, {180, 90}, "ui/video_tag", cardObj, "AdBtnClick").gameObject();
    }
    Button& select = Control(s, "ThemeSelectBtn" + Id(t), cardObj, below, control, "ui/button_green", cardObj, "SelectBtnClick");
    Caption(s, "ThemeSelectTxt" + Id(t), select.gameObject(), {0, 6}, control, "USE", 44, Color::White());
    select.gameObject().SetActive(false);
    unlock.selectBtn = &select.gameObject();
    home.themeBtn.emplace_back(&cardObj);
  }
  Text* price = nullptr;
  panel.panelCoinBtn = &BuyButton(s, "ThemeBuyBtn", page, {0, -640}, panel.coinsValue[0], "RANDOM THEME", price);
  panel.panelCoinBtnTxt = price;
}

// ---------------------------------------------------------------- the home screen's buttons

void BuildHomeButtons(Scene& s, GameObject& homeLines, GameObject& homeObj, UIHandlerHome& home) {
  // Settings: the gear under the ad counter opens the two switches below it.
  Control(s, "SettingBtn", homeLines, {110, -300}, {130, 130}, "ui/icon_gear", homeObj, "ClickOnSettingBtn", {0, 1});
  GameObject& settings = Panel(s, "SettingMenu", homeLines, {0, 1}, {110, -520}, {170, 300}, "ui/slider_back");
  Button& music = Control(s, "MusicBtn", settings, {0, 70}, {120, 120}, "ui/icon_music", homeObj, "SetMusic");
  home.musicoff = &Panel(s, "MusicOff", music.gameObject(), kCenter, {0, 0}, {120, 120}, "ui/icon_off");
  Button& vibrate = Control(s, "VibrateBtn", settings, {0, -70}, {120, 120}, "ui/icon_vibrate", homeObj, "SetVibrate");
  home.vibrateoff = &Panel(s, "VibrateOff", vibrate.gameObject(), kCenter, {0, 0}, {120, 120}, "ui/icon_off");
  settings.SetActive(false);
  home.settingMenu = &settings;

  // The shops: a skin and a theme button, each with its badge.
  struct Shop {
    const char* name;
    const char* picture;
    const char* caption;
    const char* method;
    float x;
    ObjectRef* badge;
  } shops[] = {{"SkinMenuBtn", "bird/skin0_unlock", "SKINS", "ShowCharMenu", -170, &home.msgbox},
               {"ThemeMenuBtn", "home/shipbg1", "THEMES", "ShowThemeMenu", 170, &home.thememsgbox}};
  for (const Shop& shop : shops) {
    Button& b = Control(s, shop.name, homeLines, {shop.x, 840}, {220, 220}, "ui/slot_unlocked", homeObj,
                        shop.method, {0.5f, 0});
    Panel(s, std::string(shop.name) + "Pic", b.gameObject(), kCenter, {0, 16}, {180, 160}, shop.picture);
    GameObject& tag = Panel(s, std::string(shop.name) + "Tag", b.gameObject(), kCenter, {0, -100}, {230, 70}, "ui/shop_ribbon");
    Caption(s, std::string(shop.name) + "Txt", tag, {0, 4}, {200, 60}, shop.caption, 36, Color::White());
    GameObject& badge = Panel(s, std::string(shop.name) + "Badge", b.gameObject(), kCenter, {92, 92}, {72, 72}, "ui/badge");
    badge.SetActive(false);
    *shop.badge = &badge;
  }
}

}  // namespace

void HomeScreens::Build(Scene& s, GameObject& homeLines, UIHandlerHome& home, UIHandler& ui) {
  GameObject& homeObj = home.gameObject();
  for (int skin = 0; skin < kSkinCount; ++skin) home.homeEndSkins.push_back(SkinPicture(skin, "end"));
  BuildHomeButtons(s, homeLines, homeObj, home);
  BuildSkinMenu(s, homeObj, home);
  BuildThemeMenu(s, homeObj, home, ui);
}

}  // namespace vt::game
