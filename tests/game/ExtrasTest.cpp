// The flow controller's extras in the real game: the first level's guide, the rate-us panel,
// the close of the skin offer and the Space key's screenshot headless.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/Image.h"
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
