// Land templates: building each one from its file (the game scene does this for every
// template when it loads) and placing a copy of it in the level (the generator does this for
// every piece of a level). One figure per template index.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/level/LandBuilder.h"
#include "game/level/LandTemplateFile.h"
#include "platform/device/AssetDir.h"

namespace {

using namespace vt;
using namespace vt::game;

const std::vector<LandDescription>& Lands() {
  static const std::vector<LandDescription> lands = [] {
    std::vector<LandDescription> out;
    std::string error =
        LandTemplateFile::LoadSet(AssetDir::Root() + "/lands", LandTemplateFile::Kind::Land, out);
    if (!error.empty()) throw std::runtime_error(error);
    return out;
  }();
  return lands;
}

struct EmptyScene {
  Engine engine;
  EmptyScene() {
    engine.RegisterScene("Lands", [](Scene&) {});
    engine.LoadSceneNow("Lands");
  }
  Scene& scene() { return *engine.activeScene(); }
};

void AllLands(benchmark::internal::Benchmark* b) {
  for (size_t i = 0; i < Lands().size(); ++i) b->Arg(static_cast<int64_t>(i));
}

void BM_BuildLandTemplate(benchmark::State& state) {
  const LandDescription& land = Lands()[static_cast<size_t>(state.range(0))];
  EmptyScene s;
  int objects = 0, built = 0;
  for (auto _ : state) {
    GameObject& t = LandBuilder::BuildLand(s.scene(), land, "Land");
    objects = t.childCount() + 1;
    if (++built % 256 == 0) {  // a fresh scene now and then, so templates do not pile up
      state.PauseTiming();
      s.engine.LoadSceneNow("Lands");
      state.ResumeTiming();
    }
  }
  state.counters["objects"] = objects;
}
BENCHMARK(BM_BuildLandTemplate)->Apply(AllLands)->MinTime(0.02)->Unit(benchmark::kMicrosecond);

void BM_PlaceLandCopy(benchmark::State& state) {
  const LandDescription& land = Lands()[static_cast<size_t>(state.range(0))];
  EmptyScene s;
  GameObject& piece = LandBuilder::BuildLand(s.scene(), land, "Land");
  GameObject& parent = s.scene().CreateObject("LevelHandler");
  for (auto _ : state) {
    GameObject* copy = s.engine.Instantiate(piece, &parent);
    state.PauseTiming();
    s.engine.Destroy(copy);
    s.engine.Frame(1.0 / 60);  // destruction happens at the end of the frame
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlaceLandCopy)->Apply(AllLands)->MinTime(0.02)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
