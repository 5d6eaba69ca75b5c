// The flow controller's extras in the real game: the first level's guide, the rate-us panel,
// the close of the skin offer and the Space key's screenshot headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameSettings.h"
#include "game/GameTestFixture.h"

namespace vt::game::test {
namespace {

constexpr Vec2 kOnTheGuide{540, 1310};  // canvas pixels from the bottom left

class ExtrasTest : public GameTest {
 protected:
  GameObject& Guide() const { return *ui().guide.get(); }
  std::string GuidePicture() const { return ui().guideimg.get()->sprite; }
};

// Three taps on the guide page it and close it; the taps never start the run. After the next
// reset on level 1 it stands again, on the picture it closed on, and pages the same way.
TEST_F(ExtrasTest, TheGuidePagesItsTipsOnLevelOneAndClosesOnTheThirdTap) {
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  ASSERT_TRUE(Guide().activeSelf());
  EXPECT_EQ(GuidePicture(), "ui/guide0");
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(ui().guideind, 0);
    EXPECT_EQ(ui().guidetxt->text, "TAP FOR THE NEXT TIP");
    Tap(kOnTheGuide);
    EXPECT_EQ(GuidePicture(), "ui/guide1");
    EXPECT_EQ(ui().guidetxt->text, "TAP FOR THE NEXT TIP");
    Tap(kOnTheGuide);
    EXPECT_EQ(GuidePicture(), "ui/guide2");
    EXPECT_EQ(ui().guidetxt->text, "TAP TO CLOSE") << "the last tip says the tap closes it";
    EXPECT_TRUE(Guide().activeSelf());
    Tap(kOnTheGuide);
    EXPECT_FALSE(Guide().activeSelf());
    EXPECT_EQ(ui().guideind, 0);
    EXPECT_EQ(State(), "ready");
    ui().ReloadLevelOnWinOrLose();
    Frames(2);
    ASSERT_TRUE(Guide().activeSelf());
    EXPECT_EQ(GuidePicture(), "ui/guide2");
    EXPECT_EQ(ui().guidetxt->text, "TAP FOR THE NEXT TIP") << "its next tap shows a tip again";
  }
  // From level 2 on there is no guide.
  store.SetInt(keys::kLevelNo, 2);
  ui().ReloadLevelOnWinOrLose();
  Frames(2);
  EXPECT_FALSE(Guide().activeSelf());
}

// The player's ordinary press, below the guide, starts the run on level 1 as on every level.
TEST_F(ExtrasTest, APressBelowTheGuideStartsTheRun) {
  Start();
  StartRun();
  EXPECT_TRUE(Guide().activeSelf());
  EXPECT_EQ(GuidePicture(), "ui/guide0");
}

// The rate-us panel's schedule: over the win screen after the wins of levels 12, 32 and 62,
// never with the skin offer, not once rated or put off twice.
TEST_F(ExtrasTest, TheRatePanelShowsOnTheWinScreenOfItsLevelsOnly) {
  struct Case {
    int won;
    int rated;  // vantrel_israteit
    int later;  // vantrel_ratelater
    bool shows;
  } cases[] = {
      {12, 0, 0, true},  {32, 0, 1, true},   {62, 0, 0, true},  {1, 0, 0, false},
      {11, 0, 0, false}, {13, 0, 0, false},  {10, 0, 0, false}, {30, 0, 0, false},
      {60, 0, 0, false}, {100, 0, 0, false}, {12, 1, 0, false}, {32, 0, 2, false},
      {62, 0, 7, false}, {12, 0, -3, true},  {32, 5, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.won);
    SCOPED_TRACE(c.later);
    store = MemoryStore();
    store.SetInt(keys::kLevelNo, c.won + 1);
    store.SetInt(keys::kIsRateIt, c.rated);
    store.SetInt(keys::kRateLater, c.later);
    Start();
    ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
    ui().Wait();
    Frames(1);
    EXPECT_EQ(ui().ratemenu->activeSelf(), c.shows);
    EXPECT_FALSE(ui().ratemenu->activeSelf() && ui().skinPopupMenu->activeSelf());
  }
}

// Once a session: a second milestone in the same session does not ask; "later" twice and it
// never asks again. While it shows, nothing under it takes a press, and the back key is
// "later".
TEST_F(ExtrasTest, TheRatePanelAsksOnceASessionAndNotAfterTwoLaters) {
  auto winScreenOf = [&](int won) {
    store.SetInt(keys::kLevelNo, won + 1);
    ui().Wait();
    Frames(1);
    return ui().ratemenu->activeSelf();
  };
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  ASSERT_TRUE(winScreenOf(12));
  // A point of NEXT LEVEL that none of the panel's own buttons covers.
  auto rectOf = [&](const char* name) { return O(name).GetComponent<RectTransform>()->Absolute(); };
  const Rect next = rectOf("NextLevelBtn");
  std::optional<Vec2> beneath;
  for (float y = next.y + 1; y < next.y + next.h && !beneath; y += 4)
    for (float x = next.x + 1; x < next.x + next.w && !beneath; x += 4)
      if (!rectOf("RateNowBtn").Contains({x, y}) && !rectOf("RateLaterBtn").Contains({x, y}))
        beneath = Vec2{x, y};
  ASSERT_TRUE(beneath.has_value());
  Tap(*beneath);
  EXPECT_TRUE(ui().ratemenu->activeSelf());
  EXPECT_EQ(LogCount("level win time"), 0) << "the win screen under the panel takes no press";
  ASSERT_TRUE(GameEngine::ClickButton(*engine, "RateLaterBtn"));
  Frames(1);
  EXPECT_EQ(store.GetInt(keys::kRateLater), 1);
  ui().ReloadLevelOnWinOrLose();
  EXPECT_FALSE(winScreenOf(32)) << "once a session";
  ui().ReloadLevelOnWinOrLose();

  Start();  // the next session
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  ASSERT_TRUE(winScreenOf(32));
  keyNow = "escape";
  Frames(1);
  EXPECT_FALSE(ui().ratemenu->activeSelf());
  EXPECT_TRUE(ui().winmenu->activeSelf()) << "the back key closed only the panel";
  EXPECT_EQ(store.GetInt(keys::kRateLater), 2);

  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  EXPECT_FALSE(winScreenOf(62)) << "put off twice";
}

TEST_F(ExtrasTest, TheRateButtonsCloseThePanelAndOnlyRateNowNotesItAndOpensTheStorePage) {
  struct Case {
    const char* button;
    int rated;
    size_t opened;
  } cases[] = {{"RateNowBtn", 1, 1}, {"RateLaterBtn", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    url = RecordingUrlOpener();
    Start();
    ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
    store.SetInt(keys::kIsRateIt, 0);
    ui().ratemenu.get()->SetActive(true);
    engine->SetTimeScale(0);
    Frames(1);
    ASSERT_TRUE(GameEngine::ClickButton(*engine, c.button));
    Frames(1);
    EXPECT_FALSE(ui().ratemenu.get()->activeSelf());
    EXPECT_EQ(store.GetInt(keys::kIsRateIt), c.rated);
    EXPECT_EQ(engine->time().timeScale, 1.0f);
    ASSERT_EQ(url.Opened().size(), c.opened);
    if (c.opened) {
      EXPECT_EQ(url.Opened()[0], std::string("https://") + settings::kStoreHost +
                                     "/store/apps/details?id=" + settings::kPackageId);
    }
  }
}

// Closing the skin offer zeroes the ad pacing, so the next level follows with no interstitial.
TEST_F(ExtrasTest, HidePopupMenuClosesTheOfferAndGoesOnWithoutAnInterstitial) {
  store.SetString(keys::kAdsLoadTime, "40");
  Start();
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  ASSERT_TRUE(FramesUntil([&] { return ads.IsInterstitialReady(); }));
  ui().adsLoadTime = 40;  // past the 30 s the pacing asks for
  ui().HidePopupMenu();
  Frames(2);
  EXPECT_FALSE(ads.ShowingAd().has_value());
  EXPECT_EQ(store.GetString(keys::kAdsLoadTime), "0");
  EXPECT_TRUE(FramesUntil([&] { return State() == "ready"; }, 300)) << State();
}

// Headless nothing is drawn: the key costs one log line, no file and no harm to the run.
TEST_F(ExtrasTest, TheSpaceKeyWithNothingDrawnIsOneLogLine) {
  dataDir = std::filesystem::temp_directory_path() / ("vantrel-shot-" + std::to_string(getpid()));
  std::filesystem::create_directories(dataDir);
  Start();
  StartRun();
  keyNow = "space";
  Frames(2);
  EXPECT_EQ(LogCount("screenshot not taken: no drawn frame"), 1);
  EXPECT_TRUE(std::filesystem::is_empty(dataDir));
  EXPECT_EQ(State(), "running");
  std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace vt::game::test
