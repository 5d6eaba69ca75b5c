// One headless engine frame of physics against raw Box2D doing the same work: 150 dynamic
// boxes inside 150 static tiles (a floor and two walls), either falling mid-air (awake) or
// settled in a pile (asleep). Both sides run the same fixed steps per frame (0.02 s steps
// for 1/60 s frames: five steps every six frames), with the same world and body settings.
// The engine's figure also holds the core's own frame work; "engine, no physics" measures
// that alone on the same scene, and "PhysicsWorld step" against "raw Box2D step" compares
// one fixed step of the physics system alone. At the end the ratios are printed.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using vt::Vec2;

constexpr double kFrame = 1.0 / 60;
constexpr int kDynamic = 150;
constexpr int kAwakeFrames = 300;    // 5 s of free fall from y = 200: still mid-air
constexpr int kAsleepFrames = 1200;  // the pile stays asleep
constexpr int kSettleFrames = 1200;  // at most 20 s to settle before timing

struct Piece {
  Vec2 pos;
  bool dynamic;
};

// The static tiles first (a floor of 90, two walls of 30), then the dynamic boxes.
std::vector<Piece> Layout(bool awake) {
  std::vector<Piece> pieces;
  pieces.reserve(90 + 2 * 30 + kDynamic);
  for (int i = 0; i < 90; ++i) pieces.push_back({{static_cast<float>(i) - 44.5f, -0.5f}, false});
  for (int i = 0; i < 30; ++i) {
    const float y = static_cast<float>(i) + 0.5f;
    pieces.push_back({{-45.5f, y}, false});
    pieces.push_back({{45.5f, y}, false});
  }
  for (int i = 0; i < kDynamic; ++i) {
    const auto col = static_cast<float>(i % 30), row = static_cast<float>(i / 30);  // 5 rows of 30
    Vec2 falling{col * 2.5f - 37, 200 + row * 2.5f}, stacked{col * 1.1f - 16, 0.5f + row};
    pieces.push_back({awake ? falling : stacked, true});
  }
  return pieces;
}

// ---------------------------------------------------------------- the engine

struct EngineScene {
  explicit EngineScene(bool awake, bool physics) {
    if (physics) engine.AddSystem(std::make_unique<vt::PhysicsWorld>());
    engine.RegisterScene("Bench", [awake, this](vt::Scene& s) {
      for (const Piece& p : Layout(awake)) {
        vt::GameObject& o = s.CreateObject(p.dynamic ? "Crate" : "Tile");
        o.SetPosition({p.pos.x, p.pos.y, 0});
        o.AddComponent<vt::BoxCollider2D>();
        if (p.dynamic) bodies.push_back(&o.AddComponent<vt::Rigidbody2D>());
      }
    });
    engine.LoadSceneNow("Bench");
    engine.Frame(kFrame);  // the colliders' fixtures are built in the first step
  }
  bool AllAsleep() const {
    return std::all_of(bodies.begin(), bodies.end(),
                       [](const vt::Rigidbody2D* rb) { return rb->IsSleeping(); });
  }
  vt::Engine engine;
  std::vector<vt::Rigidbody2D*> bodies;
};

void EngineFrames(benchmark::State& state, bool awake, bool physics) {
  EngineScene scene(awake, physics);
  if (!awake && physics) {
    for (int i = 0; i < kSettleFrames && !scene.AllAsleep(); ++i) scene.engine.Frame(kFrame);
    if (!scene.AllAsleep()) state.SkipWithError("the pile never fell asleep");
  }
  for (auto _ : state) scene.engine.Frame(kFrame);
  if (physics && scene.AllAsleep() == awake) state.SkipWithError("bodies changed state");
}

// The physics system alone, one fixed step per iteration.
void PhysicsSteps(benchmark::State& state, bool awake) {
  EngineScene scene(awake, true);
  if (!awake) {
    for (int i = 0; i < kSettleFrames && !scene.AllAsleep(); ++i) scene.engine.Frame(kFrame);
    if (!scene.AllAsleep()) state.SkipWithError("the pile never fell asleep");
  }
  auto* world = scene.engine.GetSystem<vt::PhysicsWorld>();
  for (auto _ : state) world->FixedStep(vt::TimeState::kFixedStep);
  if (scene.AllAsleep() == awake) state.SkipWithError("bodies changed state");
}

// ---------------------------------------------------------------- raw Box2D

struct RawScene {
  explicit RawScene(bool awake) : world(b2Vec2(0, vt::PhysicsWorld::kGravity)) {
    std::vector<Piece> pieces = Layout(awake);
    // The engine makes the dynamic bodies as the scene loads, then at the first step the
    // boxes in the order the colliders joined, each static one on a body of its own: the
    // same order here, so both broad phases and contact lists grow alike.
    std::vector<b2Body*> dynamic;
    for (const Piece& p : pieces)
      if (p.dynamic) dynamic.push_back(MakeBody(p));
    auto next = dynamic.begin();
    for (const Piece& p : pieces) {
      b2Body* body = p.dynamic ? *next++ : MakeBody(p);
      AddBox(body);
    }
    bodies = dynamic;
    Frame();
  }
  b2Body* MakeBody(const Piece& p) {
    b2BodyDef def;
    def.type = p.dynamic ? b2_dynamicBody : b2_staticBody;
    def.position.Set(p.pos.x, p.pos.y);
    return world.CreateBody(&def);
  }
  static void AddBox(b2Body* body) {
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.density = 0;
    fd.friction = vt::PhysicsWorld::kFriction;
    body->CreateFixture(&fd);
    if (body->GetType() == b2_dynamicBody) {
      b2MassData mass{1, b2Vec2_zero, 1.0f / 6};
      body->SetMassData(&mass);
    }
  }
  // The engine's fixed-step loop for one frame.
  void Frame() {
    constexpr double epsilon = 1e-6;
    accumulator += kFrame;
    for (int steps = 0; steps < vt::TimeState::kMaxStepsPerFrame &&
                        accumulator + epsilon >= vt::TimeState::kFixedStep;
         ++steps) {
      world.Step(vt::TimeState::kFixedStep, vt::PhysicsWorld::kVelocityIterations,
                 vt::PhysicsWorld::kPositionIterations);
      accumulator -= vt::TimeState::kFixedStep;
    }
    accumulator = std::min<double>(accumulator, vt::TimeState::kFixedStep);
  }
  bool AllAsleep() const {
    return std::all_of(bodies.begin(), bodies.end(), [](const b2Body* b) { return !b->IsAwake(); });
  }
  b2World world;
  std::vector<b2Body*> bodies;
  double accumulator = 0;
};

void RawFrames(benchmark::State& state, bool awake) {
  RawScene scene(awake);
  if (!awake) {
    for (int i = 0; i < kSettleFrames && !scene.AllAsleep(); ++i) scene.Frame();
    if (!scene.AllAsleep()) state.SkipWithError("the pile never fell asleep");
  }
  for (auto _ : state) scene.Frame();
  if (scene.AllAsleep() == awake) state.SkipWithError("bodies changed state");
}

void RawSteps(benchmark::State& state, bool awake) {
  RawScene scene(awake);
  if (!awake) {
    for (int i = 0; i < kSettleFrames && !scene.AllAsleep(); ++i) scene.Frame();
    if (!scene.AllAsleep()) state.SkipWithError("the pile never fell asleep");
  }
  for (auto _ : state)
    scene.world.Step(vt::TimeState::kFixedStep, vt::PhysicsWorld::kVelocityIterations,
                     vt::PhysicsWorld::kPositionIterations);
  if (scene.AllAsleep() == awake) state.SkipWithError("bodies changed state");
}

// ---------------------------------------------------------------- ratios

// Keeps each benchmark's median CPU time per frame (its one run without repetitions), then
// prints the ratios: CPU time, so a busy machine taking the core away in the middle of a
// run does not count against either side.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if ((r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") ||
          (r.run_type == Run::RT_Iteration && r.repetitions <= 1))
        medians_[r.run_name.function_name] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    for (std::string state : {"awake", "asleep"}) {
      double engine = Median("engine/" + state), raw = Median("raw Box2D/" + state);
      double core = Median("engine, no physics/" + state);
      double step = Median("PhysicsWorld step/" + state);
      double rawStep = Median("raw Box2D step/" + state);
      if (engine <= 0 || raw <= 0 || step <= 0 || rawStep <= 0) continue;
      std::printf(
          "%-6s frame: engine/raw = %.2f (%.2f without the core's %.1f us)   "
          "step: PhysicsWorld/raw = %.2f\n",
          state.c_str(), engine / raw, (engine - core) / raw, core, step / rawStep);
    }
  }

 private:
  double Median(const std::string& name) const {
    auto it = medians_.find(name);
    return it == medians_.end() ? 0 : it->second;
  }
  std::map<std::string, double> medians_;
};

// 15 repetitions unless the command line asks for a number (a benchmark's own count would
// override --benchmark_repetitions).
bool g_repetitionsGiven = false;

void Register(const char* name, int frames, void (*fn)(benchmark::State&)) {
  auto* b =
      benchmark::RegisterBenchmark(name, fn)->Iterations(frames)->ReportAggregatesOnly(true)->Unit(
          benchmark::kMicrosecond);
  if (!g_repetitionsGiven) b->Repetitions(15);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).starts_with("--benchmark_repetitions")) g_repetitionsGiven = true;
  Register("engine/awake", kAwakeFrames, [](benchmark::State& s) { EngineFrames(s, true, true); });
  Register("raw Box2D/awake", kAwakeFrames, [](benchmark::State& s) { RawFrames(s, true); });
  Register("engine, no physics/awake", kAwakeFrames,
           [](benchmark::State& s) { EngineFrames(s, true, false); });
  Register("PhysicsWorld step/awake", kAwakeFrames,
           [](benchmark::State& s) { PhysicsSteps(s, true); });
  Register("raw Box2D step/awake", kAwakeFrames, [](benchmark::State& s) { RawSteps(s, true); });
  Register("engine/asleep", kAsleepFrames,
           [](benchmark::State& s) { EngineFrames(s, false, true); });
  Register("raw Box2D/asleep", kAsleepFrames, [](benchmark::State& s) { RawFrames(s, false); });
  Register("engine, no physics/asleep", kAsleepFrames,
           [](benchmark::State& s) { EngineFrames(s, false, false); });
  Register("PhysicsWorld step/asleep", kAsleepFrames,
           [](benchmark::State& s) { PhysicsSteps(s, false); });
  Register("raw Box2D step/asleep", kAsleepFrames, [](benchmark::State& s) { RawSteps(s, false); });
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
