// Buttons, sliders and modal canvases, driven through the pointer as a player would.
#include "DrawingFixture.h"

namespace vt::test {
namespace {

// Drives buttons, sliders and modal canvases through simulated pointer input. Press, Move and
// Release feed the engine's input, the UI decides which control is hit, and listeners raise
// counters that the tests compare. A Recorder named Game reads the same input, which shows whether
// a press on the UI also reaches the game. Several tests also call ui->Click, the way to click
// from code, and expect it to obey the same blocks as the pointer.
constexpr Rect kPlayRect{100, 100, 200, 100};
// Inside kPlayRect, which spans 100 to 300 across and 100 to 200 up.
constexpr Vec2 kOnPlay{150, 150};
// Clear of the play button. The modal tests use the same spot for a button spanning 500 to 700
// both ways.
constexpr Vec2 kOffPlay{600, 600};

class ButtonTest : public DrawingTest {
 protected:
  // A canvas with the button "Play" and a behaviour "Game" that notes the pointer it sees.
  void LoadPlayScreen() {
    Load([&](Scene& s) {
      MakeCamera(s);
      canvas = &MakeCanvas(s, "Canvas");
      play = &MakeButton(s, *canvas, "Play", kPlayRect);
      play->AddListener([this] { ++clicks; });
      auto& game = s.CreateObject("Game").AddComponent<Recorder>();
      // Reads the pointer as game code would, so these counts stay at zero while a modal canvas
      // blocks it.
      game.onUpdate = [this](Recorder&) {
        Input& in = engine.input();
        if (in.PointerDown()) ++gameSawDown;
        if (in.PointerUp()) ++gameSawUp;
      };
    });
  }
  // These pointers belong to the loaded scene and are set by LoadPlayScreen, so call it before
  // using them.
  GameObject* canvas = nullptr;
  Button* play = nullptr;
  int clicks = 0, gameSawDown = 0, gameSawUp = 0;
};

TEST_F(ButtonTest, ClickFiresOnReleaseOverThePressedButton) {
  LoadPlayScreen();
  // The button's state has already changed when Press returns, so the checks need no extra frame.
  Press(kOnPlay);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(play->isPressed());
  Release(kOnPlay);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(play->isPressed());
}

TEST_F(ButtonTest, NoClickWhenReleasedElsewhereOrPressedElsewhere) {
  LoadPlayScreen();
  Press(kOnPlay);
  Release(kOffPlay);  // dragged off before letting go
  Press(kOffPlay);
  Release(kOnPlay);  // pressed outside, released over it
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, PressAndReleaseWithinOneFrameStillClicks) {
  LoadPlayScreen();
  // Both events land in one frame, so the button is never seen held between frames. A control that
  // looked only at the current state would miss this tap.
  FrameWith([](Input& in) {
    in.Press(kOnPlay);
    in.Release();
  });
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheSameButtonMustTakeThePressAndTheRelease) {
  LoadPlayScreen();
  int other = 0;
  Button* shop = nullptr;
  GameObject& obj = engine.activeScene()->CreateObject("Shop", canvas);
  auto& rt = obj.AddComponent<RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.anchoredPosition = {400, 100};
  shop = &obj.AddComponent<Button>();
  shop->AddListener([&] { ++other; });
  Press(kOnPlay);
  // Over Shop and to the right of Play, which ends at x = 300. Play took the press but not the
  // release, and Shop the reverse, so neither fires.
  Release({450, 150});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(other, 0);
}

TEST_F(ButtonTest, NoClickWhenNotInteractableHiddenOrDisabled) {
  LoadPlayScreen();
  // Four separate ways to make the button dead: its own flag, its canvas, its object and its
  // component.
  const std::function<void(bool)> blockers[] = {
      [&](bool on) { play->interactable = !on; },
      [&](bool on) { canvas->SetActive(!on); },
      [&](bool on) { play->gameObject().SetActive(!on); },
      [&](bool on) { play->SetEnabled(!on); },
  };
  for (const auto& block : blockers) {
    block(true);
    Tap(kOnPlay);
    EXPECT_FALSE(ui->Click(play->gameObject()));
    // Undone before the next one, so each way is tested alone.
    block(false);
  }
  EXPECT_EQ(clicks, 0);
  // Shows that the button works again, so the zero above comes from the blocks and not from a
  // broken setup.
  Tap(kOnPlay);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HidingTheButtonWhileHeldCancelsTheClick) {
  LoadPlayScreen();
  Press(kOnPlay);
  play->gameObject().SetActive(false);
  // Released on the very spot of the press: the hiding alone cancels the click.
  Release(kOnPlay);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ThePressOnAButtonIsStillSeenByEveryBehaviour) {
  LoadPlayScreen();
  Tap(kOnPlay);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(gameSawDown, 1);
  EXPECT_EQ(gameSawUp, 1);
}

TEST_F(ButtonTest, AMethodListenerCallsTheNamedMethodOnTheTargetsBehaviour) {
  LoadPlayScreen();
  GameObject* game = engine.Find("Game");
  play->AddListener(game->ref(), "Ping");
  play->AddListener(game->ref(), "NoSuchMethod");  // logged, nothing else
  // The call by name is added to the lambda from LoadPlayScreen, and the unknown name stops
  // neither of them.
  EXPECT_TRUE(ui->Click(play->gameObject()));
  EXPECT_EQ(game->GetComponent<Recorder>()->pings, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TheTopmostCanvasTakesAPressOnOverlappingButtons) {
  LoadPlayScreen();
  // Low is created later but has sort order 1, so the higher order must win over the order of
  // creation.
  canvas->GetComponent<Canvas>()->sortOrder = 5;
  Scene& s = *engine.activeScene();
  GameObject& low = MakeCanvas(s, "Low", 1);
  int lowClicks = 0;
  MakeButton(s, low, "Under", kPlayRect).AddListener([&] { ++lowClicks; });
  Tap(kOnPlay);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(lowClicks, 0);
}

TEST_F(ButtonTest, AButtonOnTopThatTakesNoClicksStillCoversTheOneBelow) {
  LoadPlayScreen();
  // Added later to the same canvas, so it lies above Play.
  Button& cover = MakeButton(*engine.activeScene(), *canvas, "Cover", kPlayRect);
  int covers = 0;
  cover.AddListener([&] { ++covers; });
  cover.interactable = false;
  Tap(kOnPlay);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(covers, 0);
  cover.gameObject().SetActive(false);  // a hidden one covers nothing
  Tap(kOnPlay);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AModalCanvasBlocksTheGamesPointerAndTakesItsOwnClicks) {
  LoadPlayScreen();
  Scene& s = *engine.activeScene();
  GameObject& popup = MakeCanvas(s, "Popup", 10, true);
  int closes = 0;
  MakeButton(s, popup, "Close", {500, 500, 200, 200}).AddListener([&] { ++closes; });

  Tap(kOnPlay);  // the play button lies under the modal screen
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(gameSawDown, 0);
  EXPECT_TRUE(engine.input().blocked());
  // A click from code is refused as well while the modal canvas covers the button.
  EXPECT_FALSE(ui->Click(play->gameObject()));
  Tap({600, 600});
  EXPECT_EQ(closes, 1);
  // A tap on the modal canvas's own button stays hidden from the game too.
  EXPECT_EQ(gameSawDown, 0);

  // The block lasts only as long as the modal canvas is active.
  popup.SetActive(false);
  Tap(kOnPlay);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(gameSawDown, 1);
  EXPECT_FALSE(engine.input().blocked());
}

TEST_F(ButtonTest, OnlyTheTopmostOfTwoModalCanvasesTakesClicks) {
  LoadPlayScreen();
  Scene& s = *engine.activeScene();
  // Created first but sorted at 20 against 10, so the choice of the top modal cannot rest on
  // creation order.
  GameObject& ad = MakeCanvas(s, "Ad", 20, true);
  GameObject& popup = MakeCanvas(s, "Popup", 10, true);
  int adCloses = 0, popupCloses = 0;
  MakeButton(s, popup, "PopupClose", {500, 500, 200, 200}).AddListener([&] { ++popupCloses; });
  MakeButton(s, ad, "AdClose", {0, 1800, 100, 100}).AddListener([&] { ++adCloses; });
  EXPECT_EQ(ui->TopModal(), ad.GetComponent<Canvas>());
  // Falls on PopupClose, where the ad has no button; the upper modal blocks the lower one there
  // too.
  Tap({600, 600});
  Tap({50, 1850});
  EXPECT_EQ(popupCloses, 0);
  EXPECT_EQ(adCloses, 1);
}

// Holds one slider 400 pixels wide with a range of 0 to 10, so 40 pixels make one unit. Each value
// passed to the listener is kept in order.
class SliderTest : public DrawingTest {
 protected:
  void LoadSlider() {
    Load([&](Scene& s) {
      GameObject& canvas = MakeCanvas(s, "Canvas");
      slider = &MakeRect(s, canvas, "Volume", {100, 100, 400, 40}).AddComponent<Slider>();
      slider->minValue = 0;
      slider->maxValue = 10;
      slider->AddListener([this](float v) { changes.push_back(v); });
    });
  }
  Slider* slider = nullptr;
  std::vector<float> changes;
};

TEST_F(SliderTest, ValueIsClampedToTheRange) {
  LoadSlider();
  struct Case {
    float set;
    bool whole;
    float want;
  } cases[] = {
      {15, false, 10}, {-3, false, 0}, {3.6f, false, 3.6f}, {3.6f, true, 4}, {9.7f, true, 10}};
  for (const auto& c : cases) {
    // Rounds to the nearest whole number: 3.6 gives 4, while the same input without it stays 3.6.
    slider->wholeNumbers = c.whole;
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.want) << c.set;
  }
  slider->wholeNumbers = false;
  slider->SetValue(8);
  slider->maxValue = 5;  // a narrower range clamps the value read back
  EXPECT_FLOAT_EQ(slider->value(), 5);
  // The value follows the new maximum: 8 reads back as 5, which is the full length of the track.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 1);
}

TEST_F(SliderTest, AValueSetByCodeFiresNothingWhileADragFires) {
  LoadSlider();
  slider->SetValue(7);
  EXPECT_TRUE(changes.empty());
  Press({200, 120});  // a quarter along the track
  FrameWith([](Input& in) { in.Move({400, 120}); });
  FrameWith([](Input& in) { in.Move({400, 120}); });  // no move, no change
  Release({700, 120});                                // past the end
  // The track starts at x = 100: (200 - 100) / 400 * 10 = 2.5 and (400 - 100) / 400 * 10 = 7.5.
  // The release at 700 lies past the end at 500, still counts as part of the drag and is held to
  // 10.
  EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10}));
  EXPECT_FLOAT_EQ(slider->value(), 10);
  FrameWith([](Input& in) { in.Move({200, 120}); });  // released: no longer dragged
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointer) {
  LoadSlider();
  slider->interactable = false;
  Tap({200, 120});
  EXPECT_TRUE(changes.empty());
  // Still the starting value: the tap would have set 2.5.
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

}  // namespace
}  // namespace vt::test
