/*
 * Builds the home screen's controls, the skin and theme menus and the egg game, and hands their
 * objects to the controllers that run them. Build makes each screen from content, and a helper per
 * menu then finds the screen's objects by name, adds behaviours to them and fills in the slots,
 * cards and eggs that come from tables here. Clicks are wired by method name to a target object,
 * so that object needs a component with that method. The home controller's lists are filled in
 * table order and later read by index, so order and length matter. Check tests the looked-up names
 * and their kinds against the content, so a name used in a helper belongs in Needs as well.
 */
#include "game/scene/HomeScreens.h"

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game/flow/UIHandler.h"
#include "game/home/BirdUnlock.h"
#include "game/home/CoinCounter.h"
#include "game/home/MiniGameEggBtn.h"
#include "game/home/MiniGameRibbon.h"
#include "game/home/NewBirdUnlock.h"
#include "game/home/NewCharMenu.h"
#include "game/home/NewThemeUnlock.h"
#include "game/home/PanelBehaviour.h"
#include "game/home/ThemePanelBehaviour.h"
#include "game/home/ThemeUnlock.h"
#include "game/home/UIHandlerHome.h"
#include "game/scene/GameContent.h"
#include "game/scene/Palette.h"
#include "game/scene/PressFeedback.h"
#include "game/scene/SceneParts.h"
#include "game/scene/ScreenBuilder.h"

namespace vt::game {
namespace {

using parts::Burst;
using parts::Label;
using parts::Panel;

// The anchor At uses unless told otherwise: positions below are offsets from the parent's centre,
// with y growing upwards.
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr const char* kBuyOn = "ui/button_green";
constexpr const char* kBuyOff = "ui/button_off";

std::string Id(int n) { return std::to_string(n); }
// Skin 7 with pose "lock" gives "bird/skin7_lock"; the poses used here are "lock", "unlock" and
// "end".
std::string SkinPicture(int skin, const char* pose) { return "bird/skin" + Id(skin) + "_" + pose; }

UiRect At(Vec2 pos, Vec2 size, Vec2 anchor = kCenter) { return UiRect{anchor, pos, size}; }

GameObject& Pic(Scene& s, const std::string& name, GameObject& parent, Vec2 pos, Vec2 size,
                const std::string& image) {
  return Panel(s, name, &parent, At(pos, size), image);
}

// A control: a picture with a button that calls `method` on target, sinking when pressed.
Button& Control(Scene& s, const std::string& name, GameObject& parent, Vec2 pos, Vec2 size,
                const std::string& image, GameObject& target, const std::string& method) {
  return parts::ButtonObject(s, name, &parent, At(pos, size), image, "", 0, &target, method);
}

Text& Caption(Scene& s, const std::string& name, GameObject& parent, Vec2 pos, Vec2 size,
              const std::string& text, int fontSize, Color color = palette::kInk) {
  return Label(s, name, &parent, At(pos, size), text, fontSize, color);
}

// A coin amount on a price tag (the tag's coin at its left).
Text& PriceLabel(Scene& s, const std::string& name, GameObject& tag, Vec2 size, int price,
                 int fontSize) {
  // The text is moved right and narrowed to leave room for the coin. On a tag 200 wide it is 140
  // wide and centred at 24, so it starts at -46 and leaves 54 units free at the left.
  return Caption(s, name, tag, {size.x * 0.12f, 2}, {size.x * 0.7f, size.y}, Id(price), fontSize);
}

// A page's buy button, read from its screen: a click buys on the page; its price text.
Button& WireBuyButton(const ScreenObjects& screen, const std::string& name, GameObject& page,
                      Text*& priceTxt) {
  // The page must carry the component that answers PanelCoinBtnClick; both callers add theirs
  // before they call this.
  auto& button = screen.Get<Button>(name);
  button.AddListener(page.ref(), "PanelCoinBtnClick");
  // The price text is found by the button's name plus "Price", so "SkinBuyBtn1" needs
  // "SkinBuyBtn1Price" in the same screen. It goes back through the reference, as the return value
  // is the button.
  priceTxt = &screen.Get<Text>(name + "Price");
  return button;
}

// ---------------------------------------------------------------- skin menu

// A random slot of a shop page.
NewBirdUnlock& BuildSkinSlot(Scene& s, GameObject& page, int skin, Vec2 pos, float size) {
  // The slot itself has no picture: it holds the behaviour, the animator and the particles, with
  // the owned and the locked look as two children laid on the same spot.
  GameObject& slot = parts::Object(s, "SkinSlot" + Id(skin), &page);
  At(pos, {size, size}).AddTo(slot);
  auto& unlock = slot.AddComponent<NewBirdUnlock>();
  unlock.birdId = skin;
  slot.AddComponent<Animator>("skinslot");
  Burst(slot, palette::kGold, 24, 380, 34);
  GameObject& owned =
      Pic(s, "SkinOwned" + Id(skin), slot, {0, 0}, {size, size}, "ui/slot_unlocked");
  Pic(s, "SkinPic" + Id(skin), owned, {0, 0}, {size * 0.92f, size * 0.92f},
      SkinPicture(skin, "unlock"));
  // The button sits on the owned picture but calls the slot, where NewBirdUnlock is. While the
  // owned picture is inactive there is nothing here to select.
  owned.AddComponent<Button>().AddListener(slot.ref(), "SelectBtnClick");
  owned.AddComponent<PressFeedback>();
  GameObject& locked = Pic(s, "SkinLock" + Id(skin), slot, {0, 0}, {size, size}, "ui/slot_locked");
  // The highlight is the locked picture's first child and starts hidden. For a slot of 250 it is
  // 280 across, which just fits the shop grid's step of 290 by 280.
  Pic(s, "SkinBorder" + Id(skin), locked, {0, 0}, {size * 1.12f, size * 1.12f}, "ui/slot_highlight")
      .SetActive(false);
  Pic(s, "SkinLockPic" + Id(skin), locked, {0, 0}, {size * 0.85f, size * 0.85f},
      SkinPicture(skin, "lock"));
  unlock.skinUnlockBtn = &owned;
  unlock.skinLockImg = &locked;
  // Every slot is built looking locked, skin 0 included; the two pointers above let the behaviour
  // swap the looks.
  owned.SetActive(false);
  return unlock;
}

// A per-skin button: its picture (locked or unlocked) over a frame, and its controls below.
GameObject& BuildSkinButton(Scene& s, GameObject& page, int skin, Vec2 pos, float size,
                            const std::string& type, int price, const std::string& caption) {
  // The frame is a child of the page, not of the button, and is made first so that the picture
  // lies over it. At size 200 the picture is 184, leaving a rim of 8 on each side.
  Pic(s, "SkinFrame" + Id(skin), page, pos, {size, size}, "ui/slot_unlocked");
  GameObject& btn = Pic(s, "CharBtn" + Id(skin), page, pos, {size * 0.92f, size * 0.92f},
                        SkinPicture(skin, "lock"));
  auto& b = btn.AddComponent<BirdUnlock>();
  // The type also decides which controls are made below: "coin" gets a price tag, "ads" a video
  // tag, and the other types have neither, so those pointers stay unset.
  b.unlockType = type;
  b.birdId = skin;
  b.coinVal = price;
  auto& button = btn.AddComponent<Button>();
  button.AddListener(btn.ref(), "SelectBtnClick");
  // The picture starts with the lock image and cannot be clicked; its listener is already in place
  // for when the button is made interactable.
  button.interactable = false;
  btn.AddComponent<PressFeedback>();
  // Measured from the button's centre, which is also the frame's. At size 200 this is -148, so a
  // control 80 high reaches from -188 to -108 and clears the frame's edge at -100 by 8.
  const Vec2 below{0, -size * 0.5f - 48};
  const Vec2 control{size, 80};
  if (type == "coin") {
    Button& coin = Control(s, "SkinCoinBtn" + Id(skin), btn, below, control, "ui/price_tag", btn,
                           "CoinBtnClick");
    PriceLabel(s, "SkinPrice" + Id(skin), coin.gameObject(), control, price, 40);
    b.skinCoinBtn = &coin.gameObject();
  } else if (type == "ads") {
    b.skinAdBtn = &Control(s, "SkinAdBtn" + Id(skin), btn, below, {size * 0.7f, 84}, "ui/video_tag",
                           btn, "AdBtnClick")
                       .gameObject();
  }
  // Made for each type on the same spot as the coin or video control, and hidden at first so that
  // the two do not overlap.
  Button& select = Control(s, "SkinSelectBtn" + Id(skin), btn, below, control, "ui/button_green",
                           btn, "SelectBtnClick");
  Caption(s, "SkinSelectTxt" + Id(skin), select.gameObject(), {0, 6}, control, "USE", 40,
          Color::White());
  select.gameObject().SetActive(false);
  b.selectBtn = &select.gameObject();
  // The caption shares that spot too. An empty caption makes no text and leaves levelTxt unset, as
  // with the buttons of the three shop pages.
  if (!caption.empty())
    b.levelTxt = &Caption(s, "SkinCaption" + Id(skin), btn, below, {size + 40, 60}, caption, 30)
                      .gameObject();
  return btn;
}

// What each skin page holds: the buy button's slots (none: no buy button) and the per-skin
// buttons; the last page holds the prize skins.
struct SkinPage {
  // Skins sold at random by the page's buy button, in slot order. An empty list is also what marks
  // the prize page in BuildSkinMenu.
  std::vector<int> random;
  struct Item {
    int skin;
    const char* type;
    int price;
  };
  std::vector<Item> buttons;
};

// The table is made on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<SkinPage>& SkinPages() {
  // Entry 0 is "SkinPage1" and so on, and the empty last entry is the prize page. Skins 0 to 26
  // appear here once each and BuildSkinMenu adds 27 to 38, so a skin added or moved must still
  // land in exactly one place.
  static const std::vector<SkinPage> pages = {
      {{1, 2, 3, 4, 5, 6}, {{0, "default", 0}, {7, "coin", 1000}, {8, "ads", 0}}},
      {{9, 10, 11, 12, 13, 14}, {{15, "coin", 2500}, {16, "ads", 0}}},
      {{17, 18, 19, 20, 21, 22},
       {{23, "coin", 4000}, {24, "ads", 0}, {25, "coin", 6000}, {26, "ads", 0}}},
      {{}, {}},
  };
  return pages;
}

void BuildSkinMenu(Scene& s, const ScreenObjects& menu, UIHandlerHome& home) {
  home.charmenu = &menu["CharMenu"];
  home.skinCoinTxt = &menu.Get<Text>("CharMenuCoinTxt");
  menu["CharMenuCoinTxt"].AddComponent<CoinCounter>();
  // One entry for each skin from 1 to 38, at index skin - 1. The entries of skins sold at random
  // (1 to 6, 9 to 14, 17 to 22) stay empty, since those have slots instead of buttons.
  home.charbtn.assign(HomeScreens::kSkinCount - 1, {});
  for (int skin = 1; skin < HomeScreens::kSkinCount; ++skin) {
    // The two picture lists use the same index as charbtn: skin 1 is at 0, and skin 0 is in
    // neither.
    home.charlockimg.push_back(SkinPicture(skin, "lock"));
    home.charunlockimg.push_back(SkinPicture(skin, "unlock"));
  }

  GameObject& strip = menu["SkinPages"];
  auto& pager = strip.AddComponent<NewCharMenu>();
  const auto& pages = SkinPages();
  for (size_t p = 0; p < pages.size(); ++p) {
    const SkinPage& def = pages[p];
    const std::string n = Id(static_cast<int>(p) + 1);
    GameObject& page = menu["SkinPage" + n];
    // Only a page with random slots gets a PanelBehaviour, so the pager ends up with three panels
    // for four pages.
    if (!def.random.empty()) {
      auto& panel = page.AddComponent<PanelBehaviour>();
      panel.panelId = static_cast<int>(p) + 1;
      panel.disableCoinBtnImg = kBuyOff;
      panel.enableCoinBtnImg = kBuyOn;
      // The shop pages share the menu's one coin text, so home.skinCoinTxt has to be set before
      // this loop.
      panel.coinTxt = home.skinCoinTxt;
      for (size_t i = 0; i < def.random.size(); ++i) {
        // Three columns, filled row by row through whole-number division: i = 0 lands at (-290,
        // 370) and i = 5 at (290, 90).
        const Vec2 at{-290.0f + 290.0f * static_cast<float>(i % 3),
                      370.0f - 280.0f * static_cast<float>(i / 3)};
        panel.panelSkins.emplace_back(&BuildSkinSlot(s, page, def.random[i], at, 250));
      }
      Text* price = nullptr;
      panel.panelCoinBtn = &WireBuyButton(menu, "SkinBuyBtn" + n, page, price);
      panel.panelCoinBtnTxt = price;
      pager.panels.emplace_back(&panel);
    }
    // Four buttons of 200 at a step of 300 would spread too wide, so they move closer, with gaps
    // of 35 instead of 100.
    const float spacing = def.buttons.size() > 3 ? 235 : 300;
    // Centres the row on the page: three buttons start at -300, two at -150 and four at -352.5.
    // The prize page has no row, so the value goes unused there.
    const float first = -spacing * static_cast<float>(def.buttons.size() - 1) / 2;
    for (size_t i = 0; i < def.buttons.size(); ++i) {
      const auto& b = def.buttons[i];
      const Vec2 at{first + spacing * static_cast<float>(i), -450};
      // Skin 0 must not reach the other branch, where its index would be -1. Its slot is not added
      // to panelSkins either, which keeps it out of the page's random list.
      if (b.skin == 0)  // the default skin: always owned, a slot of its own
        BuildSkinSlot(s, page, 0, at, 200);
      else
        home.charbtn[static_cast<size_t>(b.skin - 1)] =
            &BuildSkinButton(s, page, b.skin, at, 200, b.type, b.price, "");
    }
    if (def.random.empty()) {
      // The prize skins: won in the egg game (27-32) and given by the skin offer (33-38).
      for (int i = 0; i < 12; ++i) {
        // Twelve skins, 27 to 38, in rows of four: i = 5 is skin 32 at (-120, 60). The last one
        // takes index 37, the end of charbtn.
        const int skin = 27 + i;
        const Vec2 at{-360.0f + 240.0f * static_cast<float>(i % 4),
                      380.0f - 320.0f * static_cast<float>(i / 4)};
        home.charbtn[static_cast<size_t>(skin - 1)] =
            &BuildSkinButton(s, page, skin, at, 190, skin <= 32 ? "minigame" : "popup", 0,
                             skin <= 32 ? "EGG GAME" : "GIFT");
      }
    }
  }

  // The pager gets the arrows as objects as well as their clicks, and the clicks go to the strip
  // because NewCharMenu sits there.
  pager.leftBtn = &menu["PageLeft"];
  pager.rightBtn = &menu["PageRight"];
  menu.Get<Button>("PageLeft").AddListener(strip.ref(), "LeftBtnClick");
  menu.Get<Button>("PageRight").AddListener(strip.ref(), "RightBtnClick");
  pager.panel1Option = &menu["PageDotOn1"];
  pager.panel2Option = &menu["PageDotOn2"];
  pager.panel3Option = &menu["PageDotOn3"];
  pager.panel4Option = &menu["PageDotOn4"];
}

// ---------------------------------------------------------------- theme menu

struct ThemeCard {
  const char* name;
  const char* type;
  int price;  // "coin": coins; "level": the level that gives it
};
// A card's place in the table is its theme id, which also picks its background and block pictures.
// A short table would still compile, with null names in the remaining cards.
constexpr ThemeCard kThemeCards[HomeScreens::kThemeCount] = {{"STARRY NIGHT", "level", 1},
                                                             {"SNOW", "level", 10},
                                                             {"DESERT", "coin", 1500},
                                                             {"CANDY", "ads", 0}};

std::string ThemeBlock(int theme) { return "blocks/block" + Id(theme); }

void BuildThemeMenu(Scene& s, const ScreenObjects& menu, UIHandlerHome& home, UIHandler& ui) {
  home.thememenu = &menu["ThemeMenu"];
  home.themeCoinTxt = &menu.Get<Text>("ThemeMenuCoinTxt");
  // Both controllers write to the same coin text in this menu, so it must be found before it is
  // shared.
  ui.themeStarTxt = home.themeCoinTxt;
  ui.themeCoinAdParticle =
      &Burst(menu["ThemeMenuCoinPill"], palette::kGold, 30, 420, 40, "ui/coin");

  GameObject& page = menu["ThemePage"];
  auto& panel = page.AddComponent<ThemePanelBehaviour>();
  panel.disableCoinBtnImg = kBuyOff;
  panel.enableCoinBtnImg = kBuyOn;
  panel.coinTxt = home.themeCoinTxt;
  // The flow controller gets the page object, not the component just added to it.
  ui.themePanelBehaviour = &page;
  GameObject& preview = menu["ThemeDemo"];

  for (int t = 0; t < HomeScreens::kThemeCount; ++t) {
    const ThemeCard& def = kThemeCards[t];
    // Two rows, each card's control just under it and the next row well below that.
    const Vec2 at{t % 2 == 0 ? -235.0f : 235.0f, t < 2 ? 100.0f : -320.0f};
    // Cards 420 wide centred at -235 and 235 leave 50 between the columns.
    const Vec2 size{420, 300};
    GameObject& cardObj = Pic(s, "ThemeBtn" + Id(t), page, at, size, "ui/theme_button");
    cardObj.AddComponent<Button>().AddListener(cardObj.ref(), "SelectBtnClick");
    cardObj.AddComponent<PressFeedback>();
    cardObj.AddComponent<Animator>("themeslot");
    Burst(cardObj, palette::kGold, 28, 420, 36);
    // Child 0: the owned picture; child 1: the "selected" marker; child 2: the lock cover.
    GameObject& picture =
        Pic(s, "ThemePic" + Id(t), cardObj, {0, 26}, {370, 200}, HomeScreens::ThemeBackground(t));
    Pic(s, "ThemePicBlock" + Id(t), picture, {120, -40}, {80, 80}, ThemeBlock(t));
    Pic(s, "ThemeSelected" + Id(t), cardObj, {0, 0}, {size.x + 12, size.y + 12},
        "ui/theme_selected")
        .SetActive(false);
    // A locked theme shows its picture in the dark, under a padlock.
    GameObject& cover = Panel(s, "ThemeLock" + Id(t), &cardObj, At({0, 26}, {370, 200}),
                              HomeScreens::ThemeBackground(t), {0.32f, 0.30f, 0.42f, 1});
    // Child 0 of the cover, hidden at first like the highlight in a skin slot.
    Pic(s, "ThemeBorder" + Id(t), cover, {0, 0}, {400, 230}, "ui/slot_highlight").SetActive(false);
    Pic(s, "ThemeLockIcon" + Id(t), cover, {0, 0}, {100, 100}, "ui/lock_small");
    // Added after the picture, the marker and the cover: a child put in earlier would shift the
    // numbers given above.
    Caption(s, "ThemeName" + Id(t), cardObj, {0, -112}, {380, 50}, def.name, 34);

    // A card carries two behaviours for the same theme: this one joins it to the page's random buy
    // button, and ThemeUnlock holds the card's own way to be unlocked. Both need the same themeId.
    auto& slot = cardObj.AddComponent<NewThemeUnlock>();
    slot.themeId = t;
    slot.themeUnlockBtn = &picture;
    slot.themeLockImg = &cover;
    slot.themeDemoImg = &preview;
    panel.panelThemes.emplace_back(&slot);

    auto& unlock = cardObj.AddComponent<ThemeUnlock>();
    unlock.themeId = t;
    unlock.unlockType = def.type;
    // For the upper row this puts the control's centre at 100 - 196 = -96. It reaches from -138 to
    // -54, between the card's edge at -50 and the next row's top at -170.
    const Vec2 below{0, -size.y / 2 - 46};
    const Vec2 control{260, 84};
    // The type is a plain C string, so it is wrapped to compare the text and not the pointer. A
    // type that is neither "level" nor "coin" gets the video control.
    if (std::string(def.type) == "level") {
      unlock.themeLevelNo = def.price;
      unlock.levelTxt = &Caption(s, "ThemeLevelTxt" + Id(t), cardObj, below, {380, 70},
                                 "LEVEL " + Id(def.price), 40)
                             .gameObject();
    } else if (std::string(def.type) == "coin") {
      unlock.coinVal = def.price;
      Button& coin = Control(s, "ThemeCoinBtn" + Id(t), cardObj, below, control, "ui/price_tag",
                             cardObj, "CoinBtnClick");
      PriceLabel(s, "ThemePrice" + Id(t), coin.gameObject(), control, def.price, 44);
      unlock.themeCoinBtn = &coin.gameObject();
    } else {
      unlock.themeAdBtn = &Control(s, "ThemeAdBtn" + Id(t), cardObj, below, {180, 90},
                                   "ui/video_tag", cardObj, "AdBtnClick")
                               .gameObject();
    }
    // Takes the same spot as the level text, price tag or video tag, so it starts hidden.
    Button& select = Control(s, "ThemeSelectBtn" + Id(t), cardObj, below, control,
                             "ui/button_green", cardObj, "SelectBtnClick");
    unlock.selectTxt = &Caption(s, "ThemeSelectTxt" + Id(t), select.gameObject(), {0, 6}, control,
                                "USE", 44, Color::White());
    select.gameObject().SetActive(false);
    unlock.selectBtn = &select.gameObject();
    // Filled in id order, so the index is the theme id, with no offset as in charbtn.
    home.themeBtn.emplace_back(&cardObj);
  }
  Text* price = nullptr;
  panel.panelCoinBtn = &WireBuyButton(menu, "ThemeBuyBtn", page, price);
  panel.panelCoinBtnTxt = price;
}

// ---------------------------------------------------------------- egg game

// Which eggs carry the egg-game skins (the others pay coins), and the question marks' colours.
constexpr int kEggCount = 9;
// Eggs count from the top left, row by row, so the two skin eggs are the top right one (2) and the
// middle one (4). The colours below use the same numbering.
constexpr bool kSkinEgg[kEggCount] = {false, false, true, false, true, false, false, false, false};
constexpr Color kQuestionColors[kEggCount] = {
    {0.95f, 0.36f, 0.60f, 1}, {0.20f, 0.62f, 0.95f, 1}, {0.35f, 0.72f, 0.25f, 1},
    {1.00f, 0.58f, 0.10f, 1}, {0.62f, 0.40f, 0.95f, 1}, {0.92f, 0.26f, 0.30f, 1},
    {0.10f, 0.70f, 0.70f, 1}, {0.85f, 0.62f, 0.05f, 1}, {0.40f, 0.45f, 0.95f, 1}};

// One egg: the closed egg with its question mark; under it the reward, a cracked shell with the
// amount and the won skin's picture (child 0).
MiniGameEggBtn& BuildEgg(Scene& s, GameObject& grid, int k, UIHandlerHome& home, Text& coins) {
  const float cell = 290;
  // Column and row run from -1 to 1 around the grid's centre: egg 0 is at (-290, 290), egg 5 at
  // (290, 0).
  const Vec2 at{cell * static_cast<float>(k % 3 - 1), cell * static_cast<float>(1 - k / 3)};
  GameObject& root = parts::Object(s, "MiniGameEgg" + Id(k), &grid);
  At(at, {cell, cell}).AddTo(root);
  auto& egg = root.AddComponent<MiniGameEggBtn>();
  egg.rewardType = kSkinEgg[k] ? "skin" : "coin";
  egg.uihandlerhome = &home;
  // All nine eggs share the menu's coin text.
  egg.starTxt = &coins;
  egg.eggParticle = &Burst(root, Color{1, 0.97f, 0.85f, 1}, 30, 520, 30);
  root.AddComponent<Button>().AddListener(root.ref(), "ClickOnEggBtn");
  root.AddComponent<PressFeedback>();
  egg.eggBtnAnim = &root.AddComponent<Animator>("eggbutton");

  // The reward on its gold burst; child 0 is the won skin's picture.
  // The burst stays inside its own cell, clear of the eggs beside it.
  GameObject& reward = Pic(s, "RewardImg", root, {0, 0}, {cell - 50, cell - 50}, "ui/mg_burst");
  // The first prize skin only stands in until a won skin's picture is set. It has to be made
  // before the shell to stay child 0.
  Pic(s, "RewardSkin" + Id(k), reward, {0, 20}, {210, 210},
      SkinPicture(MiniGameEggBtn::kFirstSkin, "unlock"))
      .SetActive(false);
  Pic(s, "RewardShell" + Id(k), reward, {0, -80}, {200, 210}, "ui/mg_shell");
  // The amount with a coin at its left: hidden together when a skin is won.
  Text& amount = Caption(s, "RewardCoinTxt" + Id(k), reward, {26, 30}, {170, 90}, "25", 64);
  Pic(s, "RewardCoin" + Id(k), amount.gameObject(), {-112, 0}, {80, 80}, "ui/coin");
  egg.rewardCoinTxt = &amount;
  egg.coinParticle = &Burst(reward, palette::kGold, 24, 420, 34, "ui/coin");
  egg.rewardImg = &reward;

  // Made after the reward, so that the closed egg lies over it. "EggImg" and "RewardImg" are named
  // alike in each egg, so reach them through the egg's fields and not by name.
  GameObject& shut = Pic(s, "EggImg", root, {0, 0}, {220, 232}, "ui/mg_egg");
  egg.qTxt =
      &Caption(s, "EggQTxt" + Id(k), shut, {0, -8}, {150, 150}, "?", 110, kQuestionColors[k]);
  egg.eggImg = &shut;
  return egg;
}

void BuildMiniGame(Scene& s, const ScreenObjects& menu, UIHandlerHome& home) {
  home.minigamemenu = &menu["MiniGameMenu"];
  home.get3eggbtn = &menu["Get3EggBtn"];
  home.nothanksbtn = &menu["NoThanksBtn"];
  home.continueBtn = &menu["ContinueBtn"];
  home.choose3EggTxt = &menu.Get<Text>("Choose3EggTxt");
  // The ribbon takes its title and two of its buttons from the home controller's fields, so those
  // must be set first.
  auto& ribbon = menu["MiniGameRibbon"].AddComponent<MiniGameRibbon>();
  ribbon.title = home.choose3EggTxt;
  ribbon.next = &menu.Get<Text>("MiniGameNextTxt");
  ribbon.moreEggs = home.get3eggbtn;
  ribbon.done = home.continueBtn;
  home.topPrizeImg = &menu.Get<Image>("TopPrizeImg");
  home.topPrizeBgImg = &menu.Get<Image>("TopPrizeBgImg");
  // Gold sparks drift over the eggs while the menu waits for picks.
  GameObject& effect = menu["MiniGameParticle"];
  // Burst sets up a one-time burst; the next three lines turn it into an endless stream that
  // starts by itself.
  ParticleSystem& sparks = Burst(effect, palette::kGold, 14, 140, 24);
  sparks.emission = ParticleSystem::Emission::Stream;
  sparks.looping = true;
  sparks.playOnAwake = true;
  home.minigameparticle = &effect;
  // The won skins' pictures are stored from index 0, so a skin's index is its id less kFirstSkin.
  for (int skin = MiniGameEggBtn::kFirstSkin; skin <= MiniGameEggBtn::kLastSkin; ++skin)
    home.mgBirdImgs.push_back(SkinPicture(skin, "unlock"));
  home.qtxtColors.assign(std::begin(kQuestionColors), std::end(kQuestionColors));
  Text& coins = menu.Get<Text>("MiniGameCoinTxt");
  coins.gameObject().AddComponent<CoinCounter>();
  for (int k = 0; k < kEggCount; ++k)
    home.miniGameEggBtns.emplace_back(&BuildEgg(s, menu["EggGrid"], k, home, coins));
}

// Every element the code above finds by name, with the kind it takes it as.
struct Need {
  // The names are not copied, so the text they point to must outlive the list.
  const char* screen;
  const char* name;
  UiElement::Kind kind;
};

std::vector<Need> Needs() {
  using Kind = UiElement::Kind;
  std::vector<Need> needs = {
      {"home", "SettingMenu", Kind::Panel},         {"home", "MusicOff", Kind::Panel},
      {"home", "VibrateOff", Kind::Panel},          {"home", "GhostOff", Kind::Panel},
      {"home", "DailyBtn", Kind::Button},           {"home", "DailyBtnTxt", Kind::Text},
      {"home", "DailyStreakTxt", Kind::Text},       {"home", "LinkCard", Kind::Button},
      {"home", "LinkCardTxt", Kind::Text},          {"home", "SkinMenuBtnBadge", Kind::Panel},
      {"home", "ThemeMenuBtnBadge", Kind::Panel},   {"home", "EggGameBtnBadge", Kind::Panel},
      {"skins", "CharMenu", Kind::Canvas},          {"skins", "CharMenuCoinTxt", Kind::Text},
      {"skins", "SkinPages", Kind::Rect},           {"skins", "PageLeft", Kind::Button},
      {"skins", "PageRight", Kind::Button},         {"themes", "ThemeMenu", Kind::Canvas},
      {"themes", "ThemeMenuCoinTxt", Kind::Text},   {"themes", "ThemeMenuCoinPill", Kind::Panel},
      {"themes", "ThemePage", Kind::Rect},          {"themes", "ThemeDemo", Kind::Panel},
      {"themes", "ThemeBuyBtn", Kind::Button},      {"themes", "ThemeBuyBtnPrice", Kind::Text},
      {"minigame", "MiniGameMenu", Kind::Canvas},   {"minigame", "Get3EggBtn", Kind::Button},
      {"minigame", "NoThanksBtn", Kind::Button},    {"minigame", "ContinueBtn", Kind::Button},
      {"minigame", "Choose3EggTxt", Kind::Text},    {"minigame", "MiniGameCoinTxt", Kind::Text},
      {"minigame", "MiniGameNextTxt", Kind::Text},  {"minigame", "MiniGameRibbon", Kind::Panel},
      {"minigame", "TopPrizeImg", Kind::Panel},     {"minigame", "TopPrizeBgImg", Kind::Panel},
      {"minigame", "MiniGameParticle", Kind::Rect}, {"minigame", "EggGrid", Kind::Rect},
  };
  // Static because the needs keep pointers into these strings: a local list would be gone when the
  // function returns. It is filled once and must not change afterwards, since growing it could
  // move the strings.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int i = 1; i <= 4; ++i) {
      n.push_back("SkinPage" + Id(i));
      n.push_back("PageDotOn" + Id(i));
    }
    // Three buy buttons for four pages, matching the prize page's empty list in SkinPages.
    for (int i = 1; i <= 3; ++i) {
      n.push_back("SkinBuyBtn" + Id(i));
      n.push_back("SkinBuyBtn" + Id(i) + "Price");
    }
    return n;
  }();
  // Taken by reference: with a copy, c_str() would point into a string that dies at the end of
  // each turn.
  for (const std::string& name : names) {
    const bool page = name.starts_with("SkinPage");
    const bool price = name.ends_with("Price");
    // The kind comes from the name, and the price test must come before the button fallback:
    // "SkinBuyBtn1Price" is a text, "SkinBuyBtn1" a button.
    needs.push_back({"skins", name.c_str(),
                     page                          ? Kind::Rect
                     : price                       ? Kind::Text
                     : name.starts_with("PageDot") ? Kind::Panel
                                                   : Kind::Button});
  }
  return needs;
}

}  // namespace

std::string HomeScreens::ThemeBackground(int theme) {
  // Theme 0 has no number in its file name: 0 gives "home/shipbg", 2 gives "home/shipbg2".
  return theme == 0 ? "home/shipbg" : "home/shipbg" + Id(theme);
}

std::string HomeScreens::Check(const GameContent& content) {
  // Stops at the first element that fails, in the order of Needs, so later errors show only once
  // that one is put right.
  for (const Need& need : Needs())
    if (std::string error = content.Screen(need.screen).Require(need.name, need.kind);
        !error.empty())
      return error;
  return "";
}

void HomeScreens::Build(Scene& s, const GameContent& content, GameObject& homeLines,
                        UIHandlerHome& home, UIHandler& ui) {
  GameObject& homeObj = home.gameObject();
  // Starts at skin 0, so here the index is the skin id itself, unlike the lock and unlock
  // pictures, which start at skin 1.
  for (int skin = 0; skin < kSkinCount; ++skin)
    home.homeEndSkins.push_back(SkinPicture(skin, "end"));
  // The home controls are built under the tap-to-start screen, while the three menus below get no
  // parent.
  ScreenObjects lines = ScreenBuilder::Build(s, content.Screen("home"), &homeLines, &homeObj);
  home.settingMenu = &lines["SettingMenu"];
  home.musicoff = &lines["MusicOff"];
  home.vibrateoff = &lines["VibrateOff"];
  home.ghostoff = &lines["GhostOff"];
  home.dailyBtn = &lines["DailyBtn"];
  home.dailyBtnTxt = &lines.Get<Text>("DailyBtnTxt");
  home.dailyStreakTxt = &lines.Get<Text>("DailyStreakTxt");
  home.linkCard = &lines["LinkCard"];
  home.linkCardTxt = &lines.Get<Text>("LinkCardTxt");
  home.msgbox = &lines["SkinMenuBtnBadge"];
  home.thememsgbox = &lines["ThemeMenuBtnBadge"];
  home.freeEggsBadge = &lines["EggGameBtnBadge"];
  // The set of found objects lasts only for this call, so the helpers keep pointers to the objects
  // and never to the set.
  BuildSkinMenu(s, ScreenBuilder::Build(s, content.Screen("skins"), nullptr, &homeObj), home);
  BuildThemeMenu(s, ScreenBuilder::Build(s, content.Screen("themes"), nullptr, &homeObj), home, ui);
  BuildMiniGame(s, ScreenBuilder::Build(s, content.Screen("minigame"), nullptr, &homeObj), home);
}

}  // namespace vt::game
