// The shipped screen files: each builds into the objects its elements describe, the game scene
// is made from them and wired to them, and a screen that lacks what the scene wires is a
// content error naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "GameTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/flow/DeveloperOptions.h"
#include "game/scene/GameContent.h"
#include "game/scene/PressFeedback.h"
#include "game/scene/ScreenBuilder.h"
#include "platform/device/AssetDir.h"

namespace vt::game {
namespace {

namespace fs = std::filesystem;
using Kind = UiElement::Kind;

// What an element of each kind must have become.
::testing::AssertionResult BuiltAs(const GameObject& o, const UiElement& e) {
  // Puts the element's name and its line in the screen file before the reason, so a failure leads
  // straight to the text that describes it.
  auto fail = [&](const char* what) {
    return ::testing::AssertionFailure() << e.name << " (line " << e.line << "): " << what;
  };
  if (o.name() != e.objectName()) return fail("named otherwise");
  // Compares the object's own switch, so an element under a hidden parent still counts as shown if
  // its file says so.
  if (e.active != o.activeSelf()) return fail("shown or hidden otherwise");
  // A canvas is judged by its sort order and modal flag and returns here, before the placement
  // checks that apply to the other kinds.
  if (e.kind == Kind::Canvas) {
    auto* canvas = o.GetComponent<Canvas>();
    if (!canvas || canvas->sortOrder != e.sortOrder || canvas->modal != e.modal)
      return fail("no such canvas");
    return ::testing::AssertionSuccess();
  }
  auto* rt = o.GetComponent<RectTransform>();
  if (!rt || rt->anchorMin != e.rect.anchor || rt->anchoredPosition != e.rect.pos ||
      rt->sizeDelta != e.rect.size || rt->pivot != e.rect.pivot)
    return fail("placed otherwise");
  // Any of these may be null, as it depends on the kind which of them the object should have. The
  // cases below test the pointer before they read through it.
  auto* image = o.GetComponent<Image>();
  auto* text = o.GetComponent<Text>();
  auto* button = o.GetComponent<Button>();
  switch (e.kind) {
    case Kind::Text:
      if (!text || text->text != e.text || text->fontSize != e.fontSize || text->color != e.color)
        return fail("no such text");
      break;
    case Kind::Button:
      if (!button || !o.GetComponent<PressFeedback>()) return fail("not a pressable button");
      // The label is optional. If the file gives a text, it has to be on the first child and not
      // on the button itself.
      if (!e.text.empty() && (o.childCount() == 0 || !o.child(0)->GetComponent<Text>() ||
                              o.child(0)->GetComponent<Text>()->text != e.text))
        return fail("its label is missing");
      // A button needs its image checked like a panel, so it goes on into the shared case.
      [[fallthrough]];
    case Kind::Panel:
    case Kind::Touch:
    case Kind::Slider:
      if (!image || image->sprite != e.image) return fail("no such image");
      // Both sides must agree: a touch area is a button without press feedback, and a panel or
      // slider must not be one. A real button has the feedback, which makes the right side false,
      // as it should be for its kind.
      if ((e.kind == Kind::Touch) != (button && !o.GetComponent<PressFeedback>()))
        return fail("takes presses otherwise");
      if ((e.kind == Kind::Slider) != (o.GetComponent<Slider>() != nullptr)) return fail("slider");
      break;
    // The remaining kinds have no content of their own to compare; name, visibility and placement
    // were checked above.
    default: break;
  }
  return ::testing::AssertionSuccess();
}

TEST(Screens, EveryShippedScreenFileBuildsIntoTheObjectsItDescribes) {
  const GameContent content = GameContent::Load(AssetDir::Root());
  ASSERT_EQ(content.error, "");
  for (const char* name : GameContent::kScreens) {
    SCOPED_TRACE(name);
    const UiLayout& layout = content.Screen(name);
    ASSERT_FALSE(layout.elements.empty());
    Engine engine;
    // Counts the elements compared inside the scene builder. If the builder did not run or left
    // early, its checks would be skipped silently, and the comparison after the load catches that.
    size_t checked = 0;
    engine.RegisterScene("Screen", [&](Scene& s) {
      GameObject& canvas = s.CreateObject("Canvas");
      canvas.AddComponent<Canvas>();
      GameObject& listener = s.CreateObject("Listener");
      ScreenObjects objects = ScreenBuilder::Build(s, layout, &canvas, &listener);
      for (const UiElement& e : layout.elements) {
        GameObject& o = objects[e.name];
        EXPECT_TRUE(BuiltAs(o, e));
        // An element without a parent in the file belongs directly under the canvas passed to the
        // builder.
        GameObject* parent = e.parent.empty() ? &canvas : &objects[e.parent];
        EXPECT_EQ(o.parent(), parent) << e.name;
        ++checked;
      }
    });
    engine.LoadSceneNow("Screen");
    EXPECT_EQ(checked, layout.elements.size());
  }
}

class GameScreens : public test::GameTest {};

// The ad-pacing counter is a developer's readout: hidden from players, shown with the
// developer option; its text counts on either way.
TEST_F(GameScreens, TheAdTimerShowsOnlyWithTheDeveloperOption) {
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "with --ad-timer" : "as a player plays");
    // Set before Start(), so that the scene is built with the option already in place. Both rounds
    // run the same 2.5 seconds, long enough for the counter to reach 2.
    DeveloperOptions::Get().adTimer = developer;
    Start();
    StartRun();
    Seconds(2.5);
    EXPECT_EQ(Shown("AdTimerPill"), developer);
    EXPECT_EQ(Shown("StartTimerTxt"), developer);
    EXPECT_EQ(ui().startTimerTxt->text, std::to_string(ui().adsLoadTime));
    EXPECT_GE(ui().adsLoadTime, 2);
  }
  // The options object outlives this test, so the switch is put back for the tests that follow in
  // the same process.
  DeveloperOptions::Get().adTimer = false;
}

TEST_F(GameScreens, TheGameSceneIsMadeFromTheFilesAndWiredToThem) {
  Start();
  // The checks wait until the flow controller reports "ready", the state from which the tap at the
  // end can start a run.
  ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; }));
  EXPECT_EQ(engine->Find("TapHintTxt")->GetComponent<Text>()->text, "TAP TO START");
  EXPECT_EQ(engine->Find("MainLevelTxt")->GetComponent<Text>()->text, "Level 1");
  EXPECT_EQ(ui().startbtn.get(), engine->Find("TapToStart"));
  EXPECT_EQ(ui().winmenu->name(), "WinMenu");
  EXPECT_EQ(ui().winscoretxt->gameObject().name(), "WinScoreTxt");
  EXPECT_EQ(ui().reloadmenu->name(), "ReloadMenu");
  EXPECT_EQ(ui().retryBtn->name(), "RetryBtn");
  EXPECT_EQ(ui().guideimg->gameObject().parent(), ui().guide.get());
  EXPECT_EQ(ui().guideimg->sprite, "ui/guide0");
  EXPECT_EQ(ui().ratemenu->name(), "RateMenu");
  EXPECT_EQ(&ui().scoretxt->gameObject(), engine->Find("ScoreTxt"));
  EXPECT_EQ(ui().slider->gameObject().name(), "ProgressSlider");
  // Stops here on a wrong count, because the loop would pass on an empty list.
  ASSERT_EQ(ui().thunderUI.size(), 3u);
  for (const ObjectRef& badge : ui().thunderUI)
    EXPECT_EQ(badge->child(0)->name(), "Flash") << "its animator shows the child of this name";
  EXPECT_EQ(&bm().bannerBg->gameObject(), engine->Find("BannerBg"));
  // The tap-to-start screen's button calls the flow controller.
  Tap();
  EXPECT_TRUE(FramesUntil([&] { return State() == "running"; }, 120)) << State();
}

// An asset folder whose screens can be changed: lands and levels as shipped, ui/ a copy. It is
// removed with the object.
struct ScreenCopy {
  fs::path dir;
  ScreenCopy() {
    static int count = 0;
    // The process id keeps test programs running side by side apart, and the counter does so for
    // several copies within one process. A folder left by an earlier process with the same id is
    // removed first.
    dir = fs::temp_directory_path() /
          ("vantrel-screens-" + std::to_string(getpid()) + "-" + std::to_string(count++));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string root = AssetDir::Root();
    // Lands and levels are linked because no test changes them, while ui/ is a real copy that
    // Edit() can write to. Removing the folder deletes the links and not what they point to.
    fs::create_directory_symlink(root + "/lands", dir / "lands");
    fs::create_directory_symlink(root + "/levels", dir / "levels");
    fs::copy(root + "/ui", dir / "ui");
  }
  ~ScreenCopy() { fs::remove_all(dir); }
  // A second object with the same path would delete the folder while the first still uses it.
  ScreenCopy(const ScreenCopy&) = delete;
  ScreenCopy& operator=(const ScreenCopy&) = delete;
  // Replaces `from` by `to` in ui/<screen>.txt.
  void Edit(const std::string& screen, const std::string& from, const std::string& to) {
    const fs::path path = dir / "ui" / (screen + ".txt");
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::string s = text.str();
    // Changes the first occurrence alone, so `from` has to be specific enough to hit the intended
    // line. If it is missing, the assertion records a failure and leaves Edit(), but the calling
    // test goes on.
    size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
    // The temporary stream closes at the end of the statement, so the new text is on disk before
    // the content is loaded again.
    std::ofstream(path, std::ios::trunc) << s;
  }
};

TEST(Screens, AScreenWithoutWhatTheSceneWiresIsAContentError) {
  // `error` is the expected message from the file path on. A missing element has no line to point
  // at and is reported with 0, while a wrong kind or a malformed value names the line where it
  // stands.
  struct Case {
    const char* screen;
    std::string from, to, error;
  } cases[] = {
      {"win", "text WinScoreTxt", "text WinScore",
       "ui/win.txt:0: WinScoreTxt: the game needs a text of this name"},
      {"hud", "panel CoinImg", "touch CoinImg",
       "ui/hud.txt:59: CoinImg: the game needs a panel here, not a touch"},
      {"start", "rect AdCoinParticle", "rect AdCoinBurst",
       "ui/start.txt:0: AdCoinParticle: the game needs a rect of this name"},
      {"hud", "size      600 140", "size      600 1 40",
       "ui/hud.txt:48: size: expected two numbers, got '600 1 40'"},
  };
  for (const Case& c : cases) {
    ScreenCopy copy;
    copy.Edit(c.screen, c.from, c.to);
    // Joining the folder and the message as a path just puts the folder in front, which gives the
    // full text of the error.
    EXPECT_EQ(GameContent::Load(copy.dir.string()).error, (copy.dir / c.error).string())
        << c.screen;
  }
  ScreenCopy missing;
  // A file that is absent altogether is reported with the system's reason and without a line
  // number.
  fs::remove(missing.dir / "ui" / "pause.txt");
  EXPECT_EQ(
      GameContent::Load(missing.dir.string()).error,
      (missing.dir / "ui" / "pause.txt").string() + ": cannot be read: No such file or directory");
}

}  // namespace
}  // namespace vt::game
