/*
 * Builds two hidden panels on the canvas, the guide and the rating menu, and leaves pointers to
 * them in the UIHandler. Their buttons call back into the object that holds that handler, by
 * method name. Nothing here shows a panel; each is switched off as soon as its children are in
 * place.
 */
#include "game/scene/ExtrasScreens.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "game/flow/UIHandler.h"
#include "game/scene/Palette.h"
#include "game/scene/PressFeedback.h"
#include "game/scene/SceneParts.h"

namespace vt::game {
namespace {

using parts::Label;
using parts::Panel;

// The guide: a card high in the sky, clear of the point a player presses to play (the card's
// lower edge stays above the middle of the screen). Tapping it pages its three tips.
void BuildGuide(Scene& s, GameObject& canvas, GameObject& uiObj, UIHandler& ui) {
  GameObject& guide = Panel(s, "Guide", canvas, {0.5f, 1}, {0, -610}, {880, 380}, "ui/panel",
                            palette::kPanel);
  // The whole card is the button, and the method is found by its name, so renaming ShowInstruction
  // means changing this string too.
  guide.AddComponent<Button>().AddListener(uiObj.ref(), "ShowInstruction");
  guide.AddComponent<PressFeedback>();
  GameObject& img = Panel(s, "GuideImg", guide, {0.5f, 1}, {0, -160}, {720, 290}, "ui/guide0");
  Label(s, "GuideTxt", guide, {0.5f, 0}, {0, 42}, {820, 56}, "TAP FOR THE NEXT TIP", 40,
        palette::kInk);
  guide.SetActive(false);
  ui.guide = &guide;
  // GuideImg starts with the first picture of guideimgs below, so the card and the list agree
  // before the first tap.
  ui.guideimg = img.GetComponent<Image>();
  ui.guideimgs = {"ui/guide0", "ui/guide1", "ui/guide2"};
}

void BuildRateMenu(Scene& s, GameObject& canvas, GameObject& uiObj, UIHandler& ui) {
  // The shade has the size of the full 1080 by 1920 canvas, and the card hangs under it, so
  // switching the menu on or off takes everything with it.
  GameObject& menu = Panel(s, "RateMenu", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920}, "",
                           palette::kShade);
  GameObject& card = Panel(s, "RatePanel", menu, {0.5f, 0.5f}, {0, 200}, {880, 820}, "ui/panel",
                           palette::kPanel);
  Label(s, "RateTitle", card, {0.5f, 1}, {0, -120}, {820, 120}, "ENJOYING VANTREL?", 70,
        palette::kInk);
  Label(s, "RateTxt", card, {0.5f, 1}, {0, -250}, {820, 120}, "Tell us with five stars!", 50,
        palette::kInk);
  // Centres run -260, -130, 0, 130, 260, even about the card's middle, with 20 between stars 110
  // wide. They are given no listener; only the two buttons below are.
  for (int i = 0; i < 5; ++i)
    Panel(s, "RateStar" + std::to_string(i), card, {0.5f, 1},
          {static_cast<float>(-260 + 130 * i), -390}, {110, 110}, "ui/coin");
  parts::ButtonObject(s, "RateNowBtn", card, {0.5f, 0}, {0, 250}, {620, 160}, "ui/button_green",
                      "RATE NOW", 64, uiObj, "ClickOnRateNowBtn");
  parts::ButtonObject(s, "RateLaterBtn", card, {0.5f, 0}, {0, 90}, {440, 120}, "ui/button",
                      "LATER", 48, uiObj, "ClickOnRateLaterBtn");
  menu.SetActive(false);
  ui.ratemenu = &menu;
}

}  // namespace

void ExtrasScreens::Build(Scene& s, GameObject& canvas, GameObject& uiObj, UIHandler& ui) {
  BuildGuide(s, canvas, uiObj, ui);
  BuildRateMenu(s, canvas, uiObj, ui);
}

}  // namespace vt::game
