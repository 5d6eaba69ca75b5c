#pragma once
// A live engine with an in-memory store, the fake ad mediation and recording analytics, and
// a small game scene holding the flow controller with its texts, screens and ad handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/BannerAdsHandler.h"
#include "game/ads/InterAdsHandler.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/SessionHandler.h"
#include "game/flow/UIHandler.h"
#include "platform/FakeAdMediation.h"
#include "platform/core/Log.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/store/MemoryStore.h"

namespace vt::game::test {

// What the test scene holds besides the controller.
struct FlowSceneOptions {
  // False leaves out the session object, which at creation sets the revive flag and the stored ad
  // count to 0 itself. Tests of the controller's own seeding need it gone.
  bool withSession = true;
  // Extra objects and wiring, run after the flow controller is built.
  std::function<void(Scene&, UIHandler&)> extra;

  static FlowSceneOptions WithoutSession() {
    FlowSceneOptions o;
    o.withSession = false;
    return o;
  }
  static FlowSceneOptions With(std::function<void(Scene&, UIHandler&)> extra) {
    FlowSceneOptions o;
    o.extra = std::move(extra);
    return o;
  }
};

class FlowTest : public ::testing::Test {
 protected:
  FlowTest() {
    engine.services().store = &store;
    engine.services().ads = &ads;
    engine.services().analytics = &analytics;
    // LoadClips answers with an empty string on success, and otherwise the text shows up in the
    // failed check.
    auto audio = std::make_unique<AudioSystem>();
    EXPECT_EQ(audio->LoadClips(), "");
    engine.AddSystem(std::move(audio));
    // Ads run on unscaled time, so a showing ad still moves on while the game's time scale is 0.
    engine.SetBetweenFrames([this] { ads.Pump(engine.time().unscaledTime); });
    SetLogSink([this](std::string_view line) { logs.emplace_back(line); });
  }
  // The sink holds a pointer to this fixture. It is removed before the members go, so a later log
  // line cannot write into a list that no longer exists.
  ~FlowTest() override { SetLogSink({}); }

  // Registers the game scene and loads it now (creation hooks run; first frames do not yet).
  void LoadFlowScene(const FlowSceneOptions& options = {}) {
    // The options are captured by value because the engine keeps this builder and runs it again on
    // a scene reload, long after the caller's temporary is gone.
    engine.RegisterScene(names::kGameScene, [options](Scene& s) { Build(s, options); });
    engine.LoadSceneNow(names::kGameScene);
  }
  // Frames of 1/16 s: a binary fraction, so game time adds up exactly.
  void Frames(int n, double dt = 1.0 / 16) {
    for (int i = 0; i < n; ++i) engine.Frame(dt);
  }
  // Adding 0.5 before the cast rounds to the nearest frame: 2.5 s gives 40.5, cut to 40 frames.
  void Seconds(double s) { Frames(static_cast<int>(s * 16 + 0.5)); }

  // Needs the game scene loaded. A reload replaces the controller, so don't hold the returned
  // reference across ReloadGame.
  UIHandler& ui() const { return *engine.Find(names::kUIHandler)->GetComponent<UIHandler>(); }
  // Walks all objects because Find passes over hidden ones, and many screens here start hidden.
  // With equal names the first one visited wins. The name has to exist, since the check does not
  // stop the test.
  GameObject& Obj(const char* name) const {
    GameObject* o = nullptr;
    engine.VisitAll([&](GameObject& g) {
      if (!o && g.name() == name) o = &g;
    });
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  std::string TextOf(const char* name) const { return Obj(name).GetComponent<Text>()->text; }
  // Reads the object's own flag, so a hidden parent does not count.
  bool Shown(const char* name) const { return Obj(name).activeSelf(); }
  bool TapClickable() const { return Obj("startbtn").GetComponent<Button>()->interactable; }
  bool Logged(const std::string& line) const {
    return std::find(logs.begin(), logs.end(), line) != logs.end();
  }
  // The recorded progression events, e.g. {"start", "007"}.
  std::vector<std::pair<std::string, std::string>> Progressions() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& e : analytics.Events())
      if (e["event"] == "progression") {
        EXPECT_EQ(e["progression"][0], "Levels");
        out.emplace_back(e["status"], e["progression"][1]);
      }
    return out;
  }

  MemoryStore store;
  FakeAdMediation ads;
  MemoryAnalytics analytics;
  std::vector<std::string> logs;
  Engine engine;  // last: it goes first, while the services still exist

 private:
  static Ref<Text> AddText(Scene& s, const char* name, const char* text = "") {
    Text& t = s.CreateObject(name).AddComponent<Text>();
    t.text = text;
    return &t;
  }
  static ObjectRef AddScreen(Scene& s, const char* name, bool shown) {
    GameObject& o = s.CreateObject(name);
    o.SetActive(shown);
    return &o;
  }

  // The session comes first and the test's extras last, so an extra can use or replace the objects
  // and fields set up before it.
  static void Build(Scene& s, const FlowSceneOptions& options) {
    if (options.withSession) s.CreateObject("SessionHandler").AddComponent<SessionHandler>();
    GameObject& inter = s.CreateObject("InterAdsHandler");
    GameObject& banner = s.CreateObject("BannerAdsHandler");
    GameObject& obj = s.CreateObject(names::kUIHandler);
    obj.AddComponent<AudioSource>();
    UIHandler& ui = obj.AddComponent<UIHandler>();
    ui.interAdsHandler = &inter.AddComponent<InterAdsHandler>();
    ui.bannerAdsHandler = &banner.AddComponent<BannerAdsHandler>();
    ui.scoretxt = AddText(s, "scoretxt", "0");
    ui.startxt = AddText(s, "startxt", "0");
    ui.lefttxt = AddText(s, "lefttxt");
    ui.righttxt = AddText(s, "righttxt");
    ui.reloadscoretxt = AddText(s, "reloadscoretxt");
    ui.reloadbesttxt = AddText(s, "reloadbesttxt");
    ui.winscoretxt = AddText(s, "winscoretxt");
    ui.mainscoretxt = AddText(s, "mainscoretxt");
    ui.mainbesttxt = AddText(s, "mainbesttxt");
    ui.mainleveltxt = AddText(s, "mainleveltxt");
    ui.startTimerTxt = AddText(s, "startTimerTxt");
    GameObject& slider = s.CreateObject("slider");
    ui.slider = &slider.AddComponent<Slider>();
    // Starts hidden, as do the start button and the menus, so a test that sees one shown knows the
    // controller did it.
    slider.SetActive(false);
    GameObject& start = s.CreateObject("startbtn");
    start.AddComponent<Button>();
    start.SetActive(false);
    ui.startbtn = &start;
    ui.winmenu = AddScreen(s, "winmenu", false);
    ui.reloadmenu = AddScreen(s, "reloadmenu", false);
    ui.retryBtn = AddScreen(s, "retryBtn", false);
    ui.bestscoreparticle = AddScreen(s, "bestscoreparticle", false);
    ui.coinImg = AddScreen(s, "coinImg", false);
    ui.guide = AddScreen(s, "guide", false);
    GameObject& vent = s.CreateObject("vent");
    vent.AddComponent<Animator>("vent");
    ui.vent = &vent;
    ui.eggsParent = AddScreen(s, "eggsParent", true);
    ui.deadsound = "die";
    if (options.extra) options.extra(s, ui);
  }
};

}  // namespace vt::game::test
