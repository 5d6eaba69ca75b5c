// Every method the shipped scenes call by name from a button or an animator event exists; a
// misspelt one stops the game at start with a message naming where it is.
#include "GameTestFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/ui/Button.h"
#include "game/scene/GameScene.h"

namespace vt::game::test {
namespace {

// The first object of that name in the scene's tree, active or not.
GameObject* FindIn(Scene& s, std::string_view name) {
  GameObject* found = nullptr;
  for (GameObject* root : s.roots())
    Engine::VisitTree(*root, [&](GameObject& o) {
      // The walk visits the whole tree, since this callback gives it no sign to stop. The test on
      // found keeps the first match from being replaced by a later one.
      if (!found && o.name() == name) found = &o;
    });
  return found;
}

TEST_F(GameTest, EveryShippedSceneResolvesEveryListenerAndEvent) {
  Start();
  // An empty string means that every name was resolved; otherwise the text describes the failure.
  EXPECT_EQ(CheckScenes(*engine), "");
  Start(names::kBootScene);
  EXPECT_EQ(CheckScenes(*engine), "");
}

TEST_F(GameTest, MisspeltListenerOrAnimatorEventStopsTheGameSceneNamingIt) {
  struct Case {
    const char* what;
    // Changes one name in a freshly built scene. It returns nothing because the ASSERT macros
    // inside only work in functions returning void; a failed one leaves the lambda, not the test.
    std::function<void(Scene&)> spoil;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"listener",
       [](Scene& s) {
         GameObject* start = FindIn(s, "TapToStart");
         ASSERT_NE(start, nullptr);
         Button* b = start->GetComponent<Button>();
         // The correct listener is removed first, so the misspelt one is the only one left on the
         // button.
         b->RemoveAllListeners();
         b->AddListener(FindIn(s, names::kUIHandler), "StartGam");
       },
       "scene Vantrel_GameScene: object \"TapToStart\": Button listener \"StartGam\": no "
       "behaviour of \"UIHandler\" has that method"},
      {"animator event",
       [](Scene& s) {
         GameObject* vent = FindIn(s, "Vent");
         ASSERT_NE(vent, nullptr);
         // A copy, because the library is shared: changing its own controller would spoil every
         // later test that uses "vent".
         AnimatorController c = *AnimatorControllerLibrary::Shared().Get("vent");
         for (AnimatorState& st : c.states)
           for (AnimationClipEvent& e : st.clip.events)
             if (e.method == "StartGame") e.method = "StartGam";
         std::string error;
         vent->GetComponent<Animator>()->SetController(AnimatorController::Compile(c, &error));
         // The misspelt event must still compile. That shows the error expected below comes from
         // the scene check, which knows the object's behaviours, and not from the controller.
         ASSERT_EQ(error, "");
       },
       "scene Vantrel_GameScene: object \"Vent\": Animator (" +
           AnimatorControllerLibrary::Shared().directory() +
           "/vent.json, state \"VentOpen\"): event \"StartGam\": no behaviour of \"Vent\" has "
           "that method"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start();
    // Registers a new builder under the game scene's name: it builds the shipped scene and then
    // spoils it, so CheckScenes meets exactly one wrong name.
    engine->RegisterScene(names::kGameScene, [&](Scene& s) {
      GameScene::Build(s);
      c.spoil(s);
    });
    EXPECT_EQ(CheckScenes(*engine), c.error);
  }
}

TEST_F(GameTest, AMisspeltListenerOnASurvivorIsNamedToo) {
  Start();
  // Survivors are kept apart from the registered scenes, so the message starts with "survivors"
  // where the others name a scene.
  GameObject& overlay = engine->survivors().CreateObject("Overlay");
  overlay.AddComponent<Button>().AddListener(engine->Find(names::kUIHandler), "Clsoe");
  EXPECT_EQ(CheckScenes(*engine),
            "survivors: object \"Overlay\": Button listener \"Clsoe\": no behaviour of "
            "\"UIHandler\" has that method");
}

}  // namespace
}  // namespace vt::game::test
