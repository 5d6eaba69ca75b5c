// The game in its window (SDL, drawn and presented; under Xvfb on a machine without a display),
// played by the built-in bot on composed level 40: the time of each frame while fever is on
// the whole time (bullets, blasts, "+N" texts, the vignette, the fever sky) against the same
// play with fever kept off. Reports the median, the 99th percentile and the worst frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/Autoplay.h"
#include "app/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/run/BirdBehaviour.h"
#include "game/run/BirdManager2.h"
#include "game/scene/GameScenes.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/store/MemoryStore.h"

namespace {

using namespace vt;
using namespace vt::game;

constexpr int kLevel = 40;
constexpr int kFrames = 60 * 40;

void WindowFrames(benchmark::State& state, bool fever) {
  MemoryStore store;
  // No ad ever fills, so none covers the run (the headless game's ads, as validate-lands has them).
  SimulatedAdMediation ads{SimulatedAdSettings::Headless(AdFill::NoFill)};
  MemoryAnalytics analytics;
  store.SetInt(keys::kLevelNo, kLevel);
  std::string error;
  auto engine = EngineSetup::MakeGameEngine({&store, &ads, &analytics, nullptr, nullptr, ""},
                                            nullptr, false, 1, &error);
  if (!engine) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  Autoplay bot;
  engine->SetInputSource([&](Input& in) { bot.Feed(*engine, in); });
  engine->LoadSceneNow(names::kGameScene);
  auto* ui = engine->Find(names::kUIHandler)->GetComponent<UIHandler>();
  auto* bm = engine->Find(names::kBirdManager)->GetComponent<BirdManager2>();

  std::vector<double> ms;
  for (auto _ : state) {
    const bool running = ui->isplay && bm->bb && !bm->bb->isdead;
    if (running && fever && !bm->ispowerup) bm->ActivePowerUpMode();
    if (running && !fever && bm->ispowerup) bm->DeActivePowerUpMode();
    auto start = std::chrono::steady_clock::now();
    engine->Frame(1.0 / 60);
    auto took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
    state.SetIterationTime(took.count() / 1000);
    if (running) ms.push_back(took.count());
    if (!ui->isplay && (ui->winmenu->activeSelf() || ui->reloadmenu->activeSelf())) {
      ui->ReloadLevelOnWinOrLose();
    }
  }
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
  state.counters["worst_ms"] = ms.back();
  state.counters["run_frames"] = static_cast<double>(ms.size());
}

void BM_WindowFrameFever(benchmark::State& state) { WindowFrames(state, true); }
void BM_WindowFrameNoFever(benchmark::State& state) { WindowFrames(state, false); }
BENCHMARK(BM_WindowFrameNoFever)
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowFrameFever)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
