// The vent's figure follows the selected skin.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/core/StoredKeys.h"
#include "game/imposter/VentBehaviour.h"
#include "platform/store/MemoryStore.h"

namespace vt::game {
namespace {

// Figure 1 is shown for none of these skins. All the figures start hidden, so a visible one can
// only have been turned on by the behaviour.
TEST(FlowVentBehaviourTest, SkinTwoShowsFigureZeroEveryOtherSkinFigureTwo) {
  struct Case {
    int skin;
    bool shown[3];
  } cases[] = {{2, {true, false, false}}, {0, {false, false, true}}, {5, {false, false, true}}};
  // Each case gets its own store and engine, and the store is declared first so that it outlives
  // the engine pointing at it.
  for (const Case& c : cases) {
    MemoryStore store;
    store.SetInt(keys::kSelectedChar, c.skin);
    Engine engine;
    engine.services().store = &store;
    engine.RegisterScene("Vent", [](Scene& s) {
      GameObject& vent = s.CreateObject("vent");
      auto& behaviour = vent.AddComponent<VentBehaviour>();
      for (const char* name : {"figure0", "figure1", "figure2"}) {
        GameObject& f = s.CreateObject(name, &vent);
        f.SetActive(false);
        // Pushed in creation order, so the index in the list matches the child index checked
        // below.
        behaviour.imposter.push_back(&f);
      }
    });
    engine.LoadSceneNow("Vent");
    engine.Frame(1.0 / 60);
    GameObject* vent = engine.Find("vent");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(vent->child(i)->activeSelf(), c.shown[i]) << c.skin << i;
  }
}

// With no skin stored the wanted figure is index 2, but the list holds a single entry. The index
// has to be checked against the size, and figure 0 must not be shown as a fallback.
TEST(FlowVentBehaviourTest, AVentWithTooFewFiguresShowsNone) {
  MemoryStore store;
  Engine engine;
  engine.services().store = &store;
  engine.RegisterScene("Vent", [](Scene& s) {
    GameObject& vent = s.CreateObject("vent");
    GameObject& f = s.CreateObject("figure0", &vent);
    f.SetActive(false);
    vent.AddComponent<VentBehaviour>().imposter = {&f};
  });
  engine.LoadSceneNow("Vent");
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(engine.Find("vent")->child(0)->activeSelf());
}

}  // namespace
}  // namespace vt::game
