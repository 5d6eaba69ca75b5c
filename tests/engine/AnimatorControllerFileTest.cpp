// Controller files: what a bad file reports, the shipped controllers, and loading by name.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "AnimatorTestFixture.h"
#include "engine/anim/AnimatorControllerLibrary.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory of its own, empty at the start and removed at the end, in which it
// writes controller files for a library built on that directory. The tests of the shipped
// controllers use the shared library instead and leave the directory empty.
class AnimatorControllerFileTest : public AnimatorTest {
 protected:
  void SetUp() override {
    AnimatorTest::SetUp();
    dir = fs::temp_directory_path() /
          ("vantrel-anim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before TearDown may have left under the same name: a stale
    // .json file would add to the report that CheckAll makes of the directory.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The stream is a temporary, so the file is flushed and closed when the statement ends and a
  // library can read it at once. Writing a name again replaces the earlier text.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(dir / (name + ".json")) << text;
  }
  fs::path dir;
};

// A valid controller with one spot replaced.
std::string Controller(const std::string& state, const std::string& rest = "") {
  // The given state comes first in the list and a fixed state B follows, so a transition to B is
  // valid and a second B is a duplicate. The rest goes in after the list closes, so it has to
  // start with its own comma, as in the "default" case.
  return R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "N", "type": "int"}],
             "states": [)" +
         state + R"(, {"name": "B", "length": 1}])" + rest + "}";
}

// Each file goes wrong in one spot, and the error must hold both the full path of the file and the
// words that describe that spot.
TEST_F(AnimatorControllerFileTest, BadFileNamesTheFileAndWhatIsWrong) {
  struct Case {
    const char* name;
    std::string text;
    // A part of the expected message, not the whole of it.
    const char* says;
  };
  // The first two texts are written out whole because their fault lies outside a state. The others
  // lean on what Controller declares: "Jump" fails because only Go and N exist, "N" because it is
  // an int tested as a trigger, and "twice" because B is already there.
  const Case cases[] = {
      {"broken", R"({"states": [)", "parse error"},
      {"nostates", R"({"parameters": []})", "missing \"states\""},
      {"typo", Controller(R"({"name": "A", "lenght": 1})"), "unknown field \"lenght\""},
      {"nolength", Controller(R"({"name": "A"})"), "state \"A\": missing \"length\""},
      {"default", Controller(R"({"name": "A", "length": 1})", R"(, "default": "Nope")"),
       "default state \"Nope\" is not a state"},
      {"target",
       Controller(R"({"name": "A", "length": 1, "transitions": [{"to": "Nope", "exitTime": 1}]})"),
       "transition \"A\" -> \"Nope\": \"Nope\" is not a state"},
      {"parameter", Controller(R"({"name": "A", "length": 1,
                      "transitions": [{"to": "B", "conditions": [{"trigger": "Jump"}]}]})"),
       "\"Jump\" is not a parameter"},
      {"kind", Controller(R"({"name": "A", "length": 1,
                      "transitions": [{"to": "B", "conditions": [{"trigger": "N"}]}]})"),
       "\"N\" is an integer, not a trigger"},
      {"never", Controller(R"({"name": "A", "length": 1, "transitions": [{"to": "B"}]})"),
       "needs a condition or an exit time"},
      {"property", Controller(R"({"name": "A", "length": 1,
                      "tracks": [{"property": "colour", "keys": [[0, [1, 1, 1]]]}]})"),
       "unknown property \"colour\""},
      {"value", Controller(R"({"name": "A", "length": 1,
                      "tracks": [{"property": "position", "keys": [[0, [1]]]}]})"),
       "key 1: value: must be a list of 2 numbers"},
      {"order", Controller(R"({"name": "A", "length": 1,
                      "tracks": [{"property": "rotation", "keys": [[0.5, 1], [0.2, 2]]}]})"),
       "key 2: times must not go down"},
      {"late", Controller(R"({"name": "A", "length": 1, "events": [{"time": 2, "method": "Go"}]})"),
       "event 1: time must lie within the clip"},
      {"twice", Controller(R"({"name": "B", "length": 1})"), "state \"B\" is declared twice"},
  };
  for (const Case& k : cases) Write(k.name, k.text);
  AnimatorControllerLibrary library(dir.string());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::string error;
    EXPECT_EQ(library.Get(k.name, &error), nullptr);
    EXPECT_NE(error.find((dir / (std::string(k.name) + ".json")).string()), std::string::npos)
        << error;
    EXPECT_NE(error.find(k.says), std::string::npos) << error;
  }
  // The report holds one line for each bad file with no newline after the last, so the 14 cases
  // give 13 newlines and the count needs one added.
  std::string report = library.CheckAll();
  EXPECT_EQ(static_cast<size_t>(std::count(report.begin(), report.end(), '\n')) + 1,
            std::size(cases))
      << report;

  std::string error;
  // A well-formed name without a file fails at the reading. A name that would lead out of the
  // directory is turned down as a name, with a different message.
  EXPECT_EQ(library.Get("missing", &error), nullptr);
  EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
  EXPECT_EQ(library.Get("../outside", &error), nullptr);
  EXPECT_NE(error.find("is not a controller name"), std::string::npos) << error;
}

TEST_F(AnimatorControllerFileTest, LoadsOnceAndAnAnimatorRunsItByName) {
  // The first colour key of Lit gives three numbers and the second gives four, so the file covers
  // both a colour without alpha and one with it.
  Write("blink", R"({"parameters": [{"name": "On", "type": "int", "default": 1}],
                     "states": [{"name": "Dark", "length": 1, "loop": true,
                                 "transitions": [{"to": "Lit",
                                                  "conditions": [{"int": "On", "equals": 1}]}]},
                                {"name": "Lit", "length": 0.5,
                                 "tracks": [{"property": "color",
                                             "keys": [[0, [0, 0, 0]], [0.5, [1, 0.5, 0, 0.25]]]}],
                                 "events": [{"time": 0.5, "method": "A"}]}]})");
  AnimatorControllerLibrary library(dir.string());
  auto first = library.Get("blink");
  ASSERT_NE(first, nullptr);
  // The file is now invalid, so a second read could not give a controller. Getting the same
  // pointer again shows that the library answered from what it keeps.
  Write("blink", "not json any more");
  EXPECT_EQ(library.Get("blink"), first) << "read once";
  EXPECT_EQ(first->states[1].clip.tracks[0].keys[0].value[3], 1) << "alpha defaults to 1";

  // No file has this name, so the controller can only come from Add.
  library.Add("blink-copy", first);
  EXPECT_EQ(library.Get("blink-copy"), first);
}

TEST_F(AnimatorControllerFileTest, ShippedControllersAreValidAndHaveWhatTheGameFires) {
  AnimatorControllerLibrary& shipped = AnimatorControllerLibrary::Shared();
  EXPECT_EQ(shipped.CheckAll(), "");
  // A parameter that a shipped controller must declare, with its type. Setting an unknown
  // parameter, or one of the wrong type, changes nothing and raises no error, so a renamed
  // parameter would otherwise just leave an animation that does not play.
  struct Need {
    const char* controller;
    const char* parameter;
    AnimatorParameter::Type type;
  };
  using T = AnimatorParameter::Type;
  const Need needs[] = {
      {"vent", "VentOpen", T::Trigger},           {"vent", "VentIdle", T::Trigger},
      {"home", "RocketLaunch", T::Integer},       {"knife", "KnifeAttack", T::Trigger},
      {"skinslot", "skinunlockanim", T::Trigger}, {"themeslot", "themeunlockanim", T::Trigger},
      {"eggbutton", "mgeggblast", T::Trigger},    {"eggbutton", "mgeggspiral", T::Trigger},
  };
  for (const Need& n : needs) {
    SCOPED_TRACE(n.controller);
    auto c = shipped.Get(n.controller);
    ASSERT_NE(c, nullptr);
    int i = c->FindParameter(n.parameter);
    // Stops before the index is used: a negative result cast to size_t would read far outside the
    // list.
    ASSERT_GE(i, 0) << n.parameter;
    EXPECT_EQ(c->parameters[static_cast<size_t>(i)].type, n.type);
  }
  auto vent = shipped.Get("vent");
  ASSERT_NE(vent, nullptr);
  EXPECT_GE(vent->FindState("VentIdle"), 0);
  EXPECT_GE(vent->FindState("VentOpen"), 0);
}

// Counts the calls that the vent's animation makes to StartGame. The entry in kMethods ties the
// name to the member function, so the two have to stay in step.
class VentProbe : public BehaviourOf<VentProbe> {
 public:
  int starts = 0;
  void StartGame() { ++starts; }
  static constexpr Method<VentProbe> kMethods[] = {{"StartGame", &VentProbe::StartGame}};
};

TEST_F(AnimatorControllerFileTest, ShippedVentOpensOnItsTriggerAndStartsTheGameOnce) {
  Animator* vent;
  VentProbe* probe;
  Load([&](Scene& s) {
    GameObject& o = s.CreateObject("vent");
    probe = &o.AddComponent<VentProbe>();
    vent = &o.AddComponent<Animator>("vent");
  });
  ASSERT_NE(vent->controller(), nullptr);
  EXPECT_EQ(vent->currentStateName(), "VentIdle");
  // One second of idling at 60 frames a second must not start the game.
  Frames(60);
  EXPECT_EQ(probe->starts, 0);
  vent->SetTrigger("VentOpen");
  // Two seconds in VentOpen: the count of one shows that StartGame is called and also that staying
  // in the state does not call it again.
  Frames(120);
  EXPECT_EQ(vent->currentStateName(), "VentOpen");
  EXPECT_EQ(probe->starts, 1);
  vent->SetTrigger("VentIdle");
  Frames(1);
  EXPECT_EQ(vent->currentStateName(), "VentIdle");
}

}  // namespace
}  // namespace vt::test
