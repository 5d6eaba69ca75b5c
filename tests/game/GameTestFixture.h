#pragma once
// The real game headless: the engine with every system (null drawing, silent audio), an
// in-memory store, the simulated ads (headless settings) and recording analytics, the real
// scenes. Tests feed the pointer at canvas points and step 1/60 s frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/scene/GameEngine.h"
#include "engine/core/Engine.h"
#include "engine/ui/UISystem.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/level/LevelHandler2.h"
#include "game/run/BirdBehaviour.h"
#include "game/run/BirdManager2.h"
#include "game/scene/GameScenes.h"
#include "platform/core/Log.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/store/MemoryStore.h"
#include "platform/device/Calendar.h"
#include "platform/device/LevelSharer.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/device/RecordingVibration.h"
#include "platform/ads/SimulatedAdMediation.h"

namespace vt::game::test {

class GameTest : public ::testing::Test {
 protected:
  GameTest() : GameTest(SimulatedAdSettings::Headless(AdFill::Fill)) {}
  // The simulated ads as the settings say (fill, report order, ...).
  explicit GameTest(SimulatedAdSettings adSettings) : ads(std::move(adSettings)) {}
  ~GameTest() override {
    engine.reset();
    SetLogSink({});
  }

  // Makes the engine and loads the scene (the boot scene, or the game scene directly).
  void Start(const std::string& scene = names::kGameScene) {
    engine.reset();
    std::string error;
    Services services{&store, &ads, &analytics, &vibration, &url, dataDir};
    services.calendar = &calendar;
    services.sharer = shareLinks ? &sharer : nullptr;
    services.levelCode = levelCode;
    engine = GameEngine::Make(services, &ads, nullptr, nullptr, seed, &error);
    ASSERT_TRUE(engine) << error;
    ASSERT_EQ(CheckContent(), "");
    engine->SetInputSource([this](Input& in) {
      if (pressNow) in.Press(pressAt);
      if (moveNow) in.Move(moveAt);
      if (releaseNow) in.Release();
      if (focusNow) in.focusChange = focusNow;
      if (!keyNow.empty()) in.ReleaseKey(keyNow);
      pressNow = releaseNow = moveNow = false;
      focusNow = 0;
      keyNow.clear();
    });
    SetLogSink([this](std::string_view line) { logs.emplace_back(line); });
    engine->LoadSceneNow(scene);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
  // Steps until pred holds; false when it did not within maxFrames.
  bool FramesUntil(const std::function<bool()>& pred, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      engine->Frame(1.0 / 60);
    }
    return pred();
  }
  std::string State() const { return CurrentState(*engine); }
  // Like FramesUntil, tapping the play area whenever a pause block froze the game.
  bool PlayUntil(const std::function<bool()>& pred, int maxFrames = 60 * 60) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      if (engine->time().timeScale == 0 && !pressNow) {
        Press();
        engine->Frame(1.0 / 60);
        Release();
      }
      engine->Frame(1.0 / 60);
    }
    return pred();
  }

  // The pointer, in canvas pixels (1080 x 1920, origin bottom-left).
  void Press(Vec2 at = {540, 1100}) {
    pressAt = at;
    pressNow = true;
  }
  void Release() { releaseNow = true; }
  // A scene object by name, shown or hidden (null when none has it).
  GameObject* Obj(const std::string& name) const {
    GameObject* found = nullptr;
    engine->VisitAll([&](GameObject& g) {
      if (!found && g.name() == name) found = &g;
    });
    return found;
  }
  GameObject& O(const std::string& name) const {
    GameObject* o = Obj(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool Shown(const std::string& name) const { return O(name).activeInHierarchy(); }
  // Clicks a control as a press and release over it would; false when it takes no click now.
  bool Click(const std::string& name) {
    bool clicked = engine->GetSystem<UISystem>()->Click(O(name));
    Frames(1);
    return clicked;
  }
  // The held pointer moves to `at` in the next frame.
  void Move(Vec2 at) {
    moveAt = at;
    moveNow = true;
  }
  void Tap(Vec2 at = {540, 1100}) {
    Press(at);
    Frames(1);
    Release();
    Frames(1);
  }
  // Taps to start and waits for the run to begin (the vent opens first on normal levels).
  void StartRun() {
    ASSERT_TRUE(FramesUntil([&] { return State() == "ready"; })) << State();
    Tap();
    ASSERT_TRUE(FramesUntil([&] { return State() == "running"; }, 120)) << State();
  }

  UIHandler& ui() const { return *engine->Find(names::kUIHandler)->GetComponent<UIHandler>(); }
  BirdManager2& bm() const {
    return *engine->Find(names::kBirdManager)->GetComponent<BirdManager2>();
  }
  LevelHandler2& lh() const {
    return *engine->Find(names::kLevelHandler)->GetComponent<LevelHandler2>();
  }
  GameObject& bird() const { return *bm().topbird.get(); }
  int Eggs() const { return engine->Find("EggHolder")->childCount(); }
  int LogCount(const std::string& text) const {
    int n = 0;
    for (auto& l : logs) n += l.find(text) != std::string::npos;
    return n;
  }

  uint64_t seed = 7;
  MemoryStore store;
  SimulatedAdMediation ads;
  MemoryAnalytics analytics;
  RecordingVibration vibration;
  RecordingUrlOpener url;
  std::string dataDir;  // the game's data directory (screenshots); empty: none
  // Today for the game, as a day number (days since 1970-01-01); tests move it.
  struct TestCalendar final : Calendar {
    int day = DayNumber(2027, 1, 3);
    int Today() const override { return day; }
  } calendar;
  RecordingLevelSharer sharer;
  bool shareLinks = false;  // the game may share links (as in the browser)
  std::string levelCode;    // the level code the game is opened with
  std::unique_ptr<Engine> engine;
  std::vector<std::string> logs;
  Vec2 pressAt, moveAt;
  bool pressNow = false, releaseNow = false, moveNow = false;
  int focusNow = 0;    // the window's focus in the next frame: -1 lost, +1 gained
  std::string keyNow;  // a key released in the next frame
};

}  // namespace vt::game::test
