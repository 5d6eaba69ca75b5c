// The game headless: one frame while a run is under way on a composed level of 15 pieces, and
// composing and building one level.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/EngineSetup.h"
#include "engine/Engine.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/level/LevelHandler2.h"
#include "game/run/BirdBehaviour.h"
#include "game/run/BirdManager2.h"
#include "game/scene/GameScenes.h"
#include "platform/FakeAdMediation.h"
#include "platform/MemoryAnalytics.h"
#include "platform/MemoryStore.h"

namespace {

using namespace vt;
using namespace vt::game;

// The game scene on level 40 (15 composed pieces), ready for the tap.
struct Game {
  MemoryStore store;
  FakeAdMediation ads;
  MemoryAnalytics analytics;
  std::unique_ptr<Engine> engine;
  bool held = false;

  Game() {
    store.SetInt(keys::kLevelNo, 40);
    std::string error;
    engine = EngineSetup::MakeGameEngine({&store, &ads, &analytics, nullptr, nullptr}, nullptr, true,
                                         1, &error);
    engine->SetInputSource([this](Input& in) {
      if (held) in.Press({540, 1100});
      else in.Release();
    });
    engine->LoadSceneNow(names::kGameScene);
    for (int i = 0; i < 5; ++i) engine->Frame(1.0 / 60);
  }
  UIHandler& ui() { return *engine->Find(names::kUIHandler)->GetComponent<UIHandler>(); }
  BirdManager2& bm() { return *engine->Find(names::kBirdManager)->GetComponent<BirdManager2>(); }
  void StartRun() {
    ui().StartGameNow();
    engine->Frame(1.0 / 60);
  }
  bool Running() { return ui().isplay && bm().bb && !bm().bb->isdead; }
};

void BM_RunFrame(benchmark::State& state) {
  Game game;
  game.StartRun();
  int64_t frame = 0;
  for (auto _ : state) {
    // Hold for 0.4 s in every second, as a player climbing walls does.
    game.held = frame++ % 60 < 24;
    game.engine->Frame(1.0 / 60);
    if (!game.Running()) {
      state.PauseTiming();
      game.ui().ReloadLevelOnWinOrLose();
      game.engine->Frame(1.0 / 60);
      game.StartRun();
      state.ResumeTiming();
    }
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond);

void BM_ComposeAndBuildLevel(benchmark::State& state) {
  Game game;
  auto& lh = *game.engine->Find(names::kLevelHandler)->GetComponent<LevelHandler2>();
  for (auto _ : state) {
    // A level not built before: composed anew, placed, recorded.
    game.store.SetString(keys::kLevelCode, "0;0");
    lh.DestroyPlatfroms();
    lh.ResetLevelHandler();
    state.PauseTiming();
    game.engine->Frame(1.0 / 60);  // the old pieces go at the end of the frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ComposeAndBuildLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
