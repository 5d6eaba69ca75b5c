// Method names that buttons and animator events call, resolved on a scene built aside.
#include "AnimatorTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace vt::test {
namespace {

// The second and third arguments choose whose methods are searched: a path leads from the
// animator's object to a child, an object name looks in the scene, and leaving both empty means
// the animator's own object.
AnimationClipEvent Event(std::string method, std::string path = "", std::string object = "") {
  return {0.1f, std::move(method), std::move(path), std::move(object)};
}

class MethodNamesTest : public AnimatorTest {
 protected:
  // An object with a Probe (methods A..D).
  static GameObject& Target(Scene& s, const std::string& name, GameObject* parent = nullptr) {
    // The reference returned stays usable while the scene lives, so callers can hide the object or
    // take a ref() to it later in the same build.
    GameObject& o = s.CreateObject(name, parent);
    o.AddComponent<Probe>();
    return o;
  }
  static Button& ButtonOn(Scene& s, const std::string& name, GameObject* parent = nullptr) {
    GameObject& o = s.CreateObject(name, parent);
    o.AddComponent<RectTransform>();
    return o.AddComponent<Button>();
  }
  // An animator on "Anim" (with a Probe and a child "Kid" with one) whose one state "S" has
  // the events.
  static void AnimatedWith(Scene& s, std::vector<AnimationClipEvent> events) {
    AnimatorController c;
    c.name = "ctl";
    c.states = {State("S", 1, false, std::move(events))};
    // The controller is compiled and attached before "Kid" is created, so an event path to "Kid"
    // has nothing to point at yet. It resolves because names are looked up once the whole scene is
    // built.
    Animator& a = Animated(s, Compile(std::move(c)), "Anim");
    Target(s, "Kid", &a.gameObject());
  }
  std::string Check(std::function<void(Scene&)> build) {
    // The same scene name is registered on each call, so a test that calls this in a loop relies
    // on the newest builder being the one checked. The result is empty when every name resolves,
    // otherwise the message for the first that does not.
    engine.RegisterScene("Checked", std::move(build));
    return engine.CheckSceneMethods("Checked");
  }
};

TEST_F(MethodNamesTest, EveryListenerAndEventNameResolvesOrTheFirstThatDoesNotIsNamed) {
  struct Case {
    const char* what;
    std::function<void(Scene&)> build;
    // Empty means the check must pass. A text ending in a space is compared as a prefix, any other
    // text in full.
    std::string error;
  };
  const std::vector<Case> cases = {
      {"all resolve",
       [](Scene& s) {
         GameObject& t = Target(s, "Target");
         ButtonOn(s, "Btn").AddListener(t.ref(), "A");
         // A listener given as a callable has no method name, so the check must pass over it
         // without an error.
         ButtonOn(s, "Plain").AddListener([] {});
         AnimatedWith(s, {Event("A"), Event("B", "Kid"), Event("C", "", "Target")});
       },
       ""},
      {"misspelt listener",
       [](Scene& s) {
         GameObject& t = Target(s, "Target");
         Button& b = ButtonOn(s, "Btn");
         b.AddListener(t.ref(), "A");
         // The good listener "A" comes first on the same button, so the check has to go on past a
         // name that resolves to reach "Aa".
         b.AddListener(t.ref(), "Aa");
       },
       "scene Checked: object \"Btn\": Button listener \"Aa\": no behaviour of \"Target\" has "
       "that method"},
      {"listener without a target",
       [](Scene& s) { ButtonOn(s, "Btn").AddListener(ObjectRef(), "A"); },
       "scene Checked: object \"Btn\": Button listener \"A\": its target object is gone"},
      {"misspelt listener on a template",
       [](Scene& s) {
         GameObject& t = Target(s, "Target");
         // The button sits below a template, not in the live tree, which shows that templates are
         // searched as well.
         GameObject& pattern = s.CreateTemplate("Pattern");
         ButtonOn(s, "Inner", &pattern).AddListener(t.ref(), "Ping");
       },
       "scene Checked: object \"Inner\": Button listener \"Ping\": no behaviour of \"Target\" "
       "has that method"},
      {"misspelt event on the animator's object",
       [](Scene& s) {
         AnimatedWith(s, {Event("A"), Event("Z")});
       },
       "scene Checked: object \"Anim\": Animator (controller \"ctl\", state \"S\"): event \"Z\": "
       "no behaviour of \"Anim\" has that method"},
      {"event below a child that does not exist",
       [](Scene& s) { AnimatedWith(s, {Event("A", "Kid/Grandchild")}); },
       "scene Checked: object \"Anim\": Animator (controller \"ctl\", state \"S\"): event \"A\": "
       "no object \"Kid/Grandchild\""},
      {"event on a scene object that does not exist",
       [](Scene& s) { AnimatedWith(s, {Event("A", "", "Nobody")}); },
       "scene Checked: object \"Anim\": Animator (controller \"ctl\", state \"S\"): event \"A\": "
       "no object \"Nobody\""},
      {"event on a hidden scene object",
       [](Scene& s) {
         // "Hidden" is created after the event that names it and is then made inactive. The case
         // passes only if lookup waits for the finished scene and counts inactive objects too.
         AnimatedWith(s, {Event("D", "", "Hidden")});
         Target(s, "Hidden").SetActive(false);
       },
       ""},
      {"controller file that does not exist",
       [](Scene& s) { s.CreateObject("Anim").AddComponent<Animator>("no-such-controller"); },
       "scene Checked: object \"Anim\": Animator: controller \"no-such-controller\": "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error = Check(c.build);
    // The emptiness test must come first, as back() on an empty string is undefined. The missing
    // controller case ends in "\": " and so takes the prefix branch, because the text after it
    // comes from elsewhere.
    if (c.error.empty() || c.error.back() != ' ')
      EXPECT_EQ(error, c.error);
    else  // the library's own reason follows
      EXPECT_EQ(error.substr(0, c.error.size()), c.error);
  }
}

TEST_F(MethodNamesTest, AnEventOnASurvivorResolves) {
  // "Session" is put among the survivors and not in the checked scene, so the event resolves only
  // if the lookup by object name reaches beyond the scene being built.
  Target(engine.survivors(), "Session");
  EXPECT_EQ(Check([](Scene& s) { AnimatedWith(s, {Event("B", "", "Session")}); }), "");
}

TEST_F(MethodNamesTest, CheckingBuildsAsideAndLeavesTheRunningSceneAlone) {
  Load([](Scene& s) { Target(s, "Running"); });
  Frames(1);
  // Loading and the first frame may have recorded hooks of "Running". Clearing them here makes the
  // later emptiness check speak for the scene check alone.
  Events().clear();
  int built = 0;
  // The listener has no target, so a non-empty answer proves that the scene built aside was really
  // examined, and the counter shows that its builder ran once.
  EXPECT_NE(Check([&](Scene& s) {
              ++built;
              Target(s, "Aside");
              ButtonOn(s, "Btn").AddListener(ObjectRef(), "A");
            }),
            "");
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine.activeScene()->name(), "Test");
  EXPECT_EQ(engine.Find("Aside"), nullptr) << "thrown away";
  EXPECT_NE(engine.Find("Running"), nullptr);
  EXPECT_TRUE(Events().empty()) << "no hook of the checked scene ran";
  // An unregistered name is reported as a returned message too, without the "scene ...:" prefix
  // that errors inside a scene carry.
  EXPECT_EQ(engine.CheckSceneMethods("Unknown"), "no scene named Unknown");
}

}  // namespace
}  // namespace vt::test
