// The game headless: one frame while a run is under way on a composed level of 15 pieces (and
// the same 15 pieces as a normal level with the imposter behind and as an imposter level with
// the crew ahead), and composing and building one level.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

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

  // levelCode: the stored code to replay ("" composes level 40 anew).
  explicit Game(int levelNo = 40, const std::string& levelCode = "") {
    store.SetInt(keys::kLevelNo, levelNo);
    if (!levelCode.empty()) store.SetString(keys::kLevelCode, levelCode);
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

void RunFrames(benchmark::State& state, Game& game) {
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

void BM_RunFrame(benchmark::State& state) {
  Game game;
  RunFrames(state, game);
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond);

// The same 15 easy pieces on a normal level (arg 0: level 40, the imposter behind the stack,
// climbing it on its own eggs) and on an imposter level (arg 1: level 39, the crew ahead).
void BM_RunFrameByLevelKind(benchmark::State& state) {
  const int levelNo = state.range(0) ? 39 : 40;
  Game game(levelNo, std::to_string(levelNo) + ";8,15,16,21,22,27,30,33,34,38,43,49,50,59,63");
  RunFrames(state, game);
}
BENCHMARK(BM_RunFrameByLevelKind)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
