// The timed input script and its player.
#include <gtest/gtest.h>

#include "app/InputPlayer.h"
#include "app/InputScript.h"
#include "engine/core/Engine.h"

namespace vt {
namespace {

using Kind = InputCommand::Kind;

TEST(InputScriptTest, ParsesEveryCommandInTimeOrder) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(
      s.Parse("# a comment\n\n"
              "at 2 key space\n"
              "at 0.5 press 100 200\r\n"
              "at 1 release\n"
              "at 1.5 hold 0.25\n"
              "at 3 hold 1 10 20\n"
              "at 4 click Main Camera\n",
              &error))
      << error;
  const auto& c = s.commands();
  ASSERT_EQ(c.size(), 8u);
  struct Want {
    double at;
    Kind kind;
  } want[] = {{0.5, Kind::Press}, {1, Kind::Release}, {1.5, Kind::Press}, {1.75, Kind::Release},
              {2, Kind::Key},     {3, Kind::Press},   {4, Kind::Release}, {4, Kind::Click}};
  // Two commands share time 4, the release that ends the hold from 3 and the click. They must stay
  // in file order, so a sort that reorders equal times would fail here.
  for (size_t i = 0; i < c.size(); ++i) {
    EXPECT_DOUBLE_EQ(c[i].at, want[i].at) << i;
    EXPECT_EQ(c[i].kind, want[i].kind) << i;
  }
  EXPECT_EQ(c[0].position, (Vec2{100, 200}));
  EXPECT_EQ(c[2].position, (Vec2{540, 960})) << "a hold without X Y presses the middle";
  EXPECT_EQ(c[5].position, (Vec2{10, 20}));
  EXPECT_EQ(c[4].name, "space");
  EXPECT_EQ(c[7].name, "Main Camera");
}

// The bad lines include a negative or nan time, half a coordinate pair, words left over and key
// names in the wrong case. In "at 1 key # space" the hash starts a comment, so the key is left
// without a name.
TEST(InputScriptTest, BadLinesNameTheirNumberAndText) {
  const char* bad[] = {"at",
                       "at x press 1 2",
                       "at -1 release",
                       "at 1 press 1",
                       "at 1 press 1 two",
                       "at 1 release now",
                       "at 1 hold",
                       "at 1 hold -2",
                       "at 1 click",
                       "at 1 key",
                       "at 1 dance",
                       "later 1 press 1 2",
                       "at nan release",
                       "at 1 hold 1 5",
                       "at 1 key spacebar",
                       "at 1 key Space",
                       "at 1 key # space"};
  for (const char* line : bad) {
    InputScript s;
    std::string error;
    EXPECT_FALSE(s.Parse(std::string("at 0 release\n") + line + "\n", &error)) << line;
    // rfind with position 0 matches only at the start, so the message must open with the line
    // number and the whole line as written, comment included.
    EXPECT_EQ(error.rfind(std::string("line 2: ") + line + ": ", 0), 0u) << error;
    EXPECT_TRUE(s.commands().empty());
  }
}

TEST(InputScriptTest, CommentsStartAtAHashThatStartsAWord) {
  InputScript s;
  std::string error;
  ASSERT_TRUE(
      s.Parse("at 1 release   # let go\n"
              "at 2 click Main Camera # the camera\n"
              "at 3 click Slot#2\n"
              "at 4 key escape\t# back\n"
              "   # only a comment\n",
              &error))
      << error;
  const auto& c = s.commands();
  // The line holding only a comment adds no command, so five lines give four. The blanks or tab
  // before a trailing comment must not end up in the name.
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].kind, Kind::Release);
  EXPECT_EQ(c[1].name, "Main Camera");
  EXPECT_EQ(c[2].name, "Slot#2");
  EXPECT_EQ(c[3].name, "escape");
}

TEST(InputScriptTest, KeyNamesAreTheOnesTheWindowReports) {
  for (const char* name : {"space", "escape", "return", "a", "7", "f1", "left"}) {
    InputScript s;
    std::string error;
    EXPECT_TRUE(s.Parse(std::string("at 1 key ") + name + "\n", &error)) << name << ": " << error;
  }
}

// A click whose object takes no click when its time comes is kept for the runner to report.
TEST(InputPlayerTest, ClicksThatFindNothingAreCounted) {
  InputScript script;
  std::string error;
  // The name ends in a raw escape byte, which the report must show as the readable text \x1b.
  ASSERT_TRUE(script.Parse("at 0 click Yes\nat 0 click No\x1b\n", &error)) << error;
  InputPlayer player(std::move(script), [](const std::string& name) { return name == "Yes"; });
  Input input;
  player.Feed(input, 0);
  ASSERT_EQ(player.failedClicks().size(), 1u);
  EXPECT_EQ(player.failedClicks()[0], "input line 2: no clickable object named No\\x1b at 0 s");
}

// Records the frames in which the game saw the pointer go down and up.
class PointerLog : public BehaviourOf<PointerLog> {
 public:
  std::vector<int64_t> downs, ups;
  void Update() override {
    // Down and up are read as per-frame flags, so several presses or releases within one frame add
    // at most one entry to each list.
    const Input& in = Engine::Get().input();
    if (in.PointerDown()) downs.push_back(Engine::Get().time().frameCount);
    if (in.PointerUp()) ups.push_back(Engine::Get().time().frameCount);
  }
};

TEST(InputPlayerTest, CommandsArriveByUnscaledTimeEvenWhileTheGameIsPaused) {
  Engine engine;
  PointerLog* log = nullptr;
  engine.RegisterScene("S",
                       [&](Scene& s) { log = &s.CreateObject("L").AddComponent<PointerLog>(); });
  engine.LoadSceneNow("S");
  InputScript script;
  std::string error;
  ASSERT_TRUE(
      script.Parse("at 0.5 press 1 1\nat 1 release\nat 1 press 2 2\nat 1 release\n", &error));
  // The script holds no click, so the player can do without a click callback.
  InputPlayer player(std::move(script), nullptr);
  engine.SetInputSource([&](Input& in) { player.Feed(in, engine.time().unscaledTime); });
  // Game time stands still from here. The player is fed unscaledTime, which keeps advancing by
  // 1/60 s a frame.
  engine.SetTimeScale(0);
  for (int i = 0; i < 61; ++i) engine.Frame(1.0 / 60);
  // 0.5 s at 60 frames a second is frame 30 and 1 s is frame 60. The release, press and release
  // due at 1 s all land in frame 60, and the short press is still seen as both down and up.
  EXPECT_EQ(log->downs, (std::vector<int64_t>{30, 60}));
  EXPECT_EQ(log->ups, (std::vector<int64_t>{60}));
  EXPECT_TRUE(player.finished());
}

}  // namespace
}  // namespace vt
