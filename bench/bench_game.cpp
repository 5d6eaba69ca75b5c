// The game headless: one frame while a run is under way on a composed level of 15 pieces (held
// in a rhythm, played by the bot, and on the same 15 pieces as a normal level with the
// imposter behind and as an imposter level with the crew ahead), composing and building one level,
// and the start's check of every method name the scenes call (each scene built aside,
// BM_CheckScenes). Two curves show how a frame scales: a stack of N eggs (BM_EggStack/N, the
// engine's part of an egg: a body, a box, a probe down and a copied x every frame) and a level of N
// pieces waiting for the tap (BM_LevelOfPieces/N). BM_RunFrameWithGhost: a run frame without and
// with the ghost of the furthest attempt.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "game/scene/GameEngine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/StoredKeys.h"
#include "game/core/Tags.h"
#include "game/flow/UIHandler.h"
#include "game/level/LevelHandler2.h"
#include "game/run/BirdBehaviour.h"
#include "game/run/BirdManager2.h"
#include "game/scene/GameScenes.h"
#include "platform/ads/SimulatedAdMediation.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/store/MemoryStore.h"

namespace {

using namespace vt;
using namespace vt::game;

// The game scene on level 40 (15 composed pieces), ready for the tap.
struct Game {
  MemoryStore store;
  // No ad ever fills, so none covers the run (the headless game's ads, as validate-lands has them).
  SimulatedAdMediation ads{SimulatedAdSettings::Headless(AdFill::NoFill)};
  MemoryAnalytics analytics;
  std::unique_ptr<Engine> engine;
  bool held = false;

  // Level 40 as composed for the run, or a level of exactly `pieces` land pieces.
  explicit Game(int pieces = 0) : Game(40, pieces > 0 ? LevelCode(pieces) : "") {}
  // Level levelNo replaying the stored code levelCode ("" composes it anew).
  Game(int levelNo, const std::string& levelCode) {
    store.SetInt(keys::kLevelNo, levelNo);
    if (!levelCode.empty()) store.SetString(keys::kLevelCode, levelCode);
    std::string error;
    engine = game::GameEngine::Make({&store, &ads, &analytics, nullptr, nullptr, ""}, nullptr,
                                    nullptr, nullptr, 1, &error);
    engine->SetInputSource([this](Input& in) {
      if (held)
        in.Press({540, 1100});
      else
        in.Release();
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
  // Level 40's code with `pieces` pieces, the first six templates in turn.
  static std::string LevelCode(int pieces) {
    std::string code = "40;";
    for (int i = 0; i < pieces; ++i) code += (i ? "," : "") + std::to_string(i % 6);
    return code;
  }
};

// Times frames of a run under way, eachFrame(n) before frame n; a finished run starts again
// outside the timed region.
template <class EachFrame>
void TimeRunFrames(benchmark::State& state, Game& game, EachFrame eachFrame) {
  game.StartRun();
  int64_t frame = 0;
  for (auto _ : state) {
    eachFrame(frame++);
    game.engine->Frame(1.0 / 60);
    if (!game.Running()) {
      state.PauseTiming();
      game.ui().ReloadLevelOnWinOrLose();
      game.engine->Frame(1.0 / 60);
      game.StartRun();
      state.ResumeTiming();
    }
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Hold for 0.4 s in every second, as a player climbing walls does.
void RunFrames(benchmark::State& state, Game& game) {
  TimeRunFrames(state, game, [&](int64_t frame) { game.held = frame % 60 < 24; });
}

void BM_RunFrame(benchmark::State& state) {
  Game game;
  RunFrames(state, game);
}
BENCHMARK(BM_RunFrame)->Unit(benchmark::kMicrosecond);

// The same level played by the bot, as `--autoplay` plays it: its sight of the level every
// frame, eggs laid and knocked off as it climbs; a finished run starts again.
void BM_RunFrameWithBot(benchmark::State& state) {
  Game game;
  Autoplay bot(Autoplay::Style::Bot, 7);
  game.engine->SetInputSource([&](Input& in) { bot.Feed(*game.engine, in); });
  TimeRunFrames(state, game, [](int64_t) {});
}
BENCHMARK(BM_RunFrameWithBot)->Unit(benchmark::kMicrosecond);

// The same 15 easy pieces on a normal level (arg 0: level 40, the imposter behind the stack,
// climbing it on its own eggs) and on an imposter level (arg 1: level 39, the crew ahead).
void BM_RunFrameByLevelKind(benchmark::State& state) {
  const int levelNo = state.range(0) ? 39 : 40;
  Game game(levelNo, std::to_string(levelNo) + ";8,15,16,21,22,27,30,33,34,38,43,49,50,59,63");
  RunFrames(state, game);
}
BENCHMARK(BM_RunFrameByLevelKind)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The ghost of the furthest attempt on the same 15 pieces: arg 0, switched off and none kept
// (the run's positions are still kept ten times a second); arg 1, a kept path of five minutes
// run and drawn beside the bird every frame.
void BM_RunFrameWithGhost(benchmark::State& state) {
  const std::string code = "40;8,15,16,21,22,27,30,33,34,38,43,49,50,59,63";
  Game game(40, code);
  if (state.range(0)) {
    keys::GhostPath path{code, {}};
    for (size_t i = 0; i < keys::kMaxGhostPoints; ++i)
      path.points.push_back(
          {0.52f * static_cast<float>(i), 0.5f + static_cast<float>(i % 40) * 0.1f});
    game.store.SetString(keys::kGhost, keys::EncodeGhost(path));
  } else {
    game.store.SetInt(keys::kIsGhost, 1);
  }
  RunFrames(state, game);
}
BENCHMARK(BM_RunFrameWithGhost)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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

// What the game pays at start to resolve its buttons' and animator events' method names.
void BM_CheckScenes(benchmark::State& state) {
  Game game;
  for (auto _ : state) benchmark::DoNotOptimize(CheckScenes(*game.engine));
}
BENCHMARK(BM_CheckScenes)->Unit(benchmark::kMillisecond);

// The level waiting for the tap: every piece past the first few is off screen.
void BM_LevelOfPieces(benchmark::State& state) {
  Game game(static_cast<int>(state.range(0)));
  for (auto _ : state) game.engine->Frame(1.0 / 60);
  state.counters["us/piece"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LevelOfPieces)->Arg(5)->Arg(15)->Arg(60)->Arg(240)->Unit(benchmark::kMicrosecond);

// What an egg asks of the engine each frame: probe the ground under it, then copy the x of
// the object leading the stack.
class StackEgg : public vt::BehaviourOf<StackEgg> {
 public:
  vt::ObjectRef leader;
  bool grounded = false;
  void Update() override {
    vt::Vec3 p = gameObject().position();
    grounded = vt::Physics::Raycast(p.xy() + vt::Vec2{0, -0.6f}, {0, -1}, 0.5f).has_value();
    if (vt::GameObject* l = leader.get()) gameObject().SetPosition({l->position().x, p.y, p.z});
  }
};

// The stack's leader: runs right at the stack's speed.
class StackLeader : public vt::BehaviourOf<StackLeader> {
 public:
  void Update() override {
    vt::Vec3 p = gameObject().position();
    gameObject().SetPosition({p.x + 5 * vt::Engine::Get().time().deltaTime, p.y, p.z});
  }
};

// N eggs stacked on a long floor, each one box on a body that does not turn, the stack
// running right; timed once it has settled.
void BM_EggStack(benchmark::State& state) {
  const int eggs = static_cast<int>(state.range(0));
  Engine engine;
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  engine.RegisterScene("Stack", [eggs](Scene& s) {
    GameObject& floor = s.CreateObject("Floor");
    floor.SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({100000, 1});
    GameObject& leader = s.CreateObject("Leader");
    leader.AddComponent<StackLeader>();
    GameObject& holder = s.CreateObject("EggHolder");
    for (int i = 0; i < eggs; ++i) {
      GameObject& egg = s.CreateObject("Egg", &holder);
      egg.SetPosition({0, 0.5f + static_cast<float>(i), 0});
      egg.AddComponent<BoxCollider2D>();
      egg.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
      egg.AddComponent<StackEgg>().leader = leader.ref();
    }
  });
  engine.LoadSceneNow("Stack");
  for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.counters["us/egg"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * eggs,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EggStack)->Arg(10)->Arg(60)->Arg(260)->Arg(500)->Unit(benchmark::kMicrosecond);

// The floor under BM_EggStack: bare Box2D doing what the stack asks of it each frame, with the
// engine's world, body and step settings (the same bodies, boxes, friction, mass, fixed steps)
// and nothing of the engine: per egg a closest-hit ray down from under it and a teleport to
// the leader's x that keeps it awake. No engine can make the stack cheaper than this.
class ClosestRay : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture*, const b2Vec2&, const b2Vec2&, float fraction) override {
    hit = true;
    return fraction;
  }
  bool hit = false;
};

void BM_RawEggStack(benchmark::State& state) {
  const int eggs = static_cast<int>(state.range(0));
  b2World world(b2Vec2(0, PhysicsWorld::kGravity));
  auto box = [](b2Body* body, float halfWidth) {
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth, 0.5f);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 0;
    fd.friction = PhysicsWorld::kFriction;
    body->CreateFixture(&fd);
  };
  b2BodyDef floorDef;
  floorDef.position.Set(0, -0.5f);
  box(world.CreateBody(&floorDef), 50000);
  std::vector<b2Body*> stack;
  for (int i = 0; i < eggs; ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.fixedRotation = true;
    def.position.Set(0, 0.5f + static_cast<float>(i));
    b2Body* body = world.CreateBody(&def);
    box(body, 0.5f);
    b2MassData mass{1, b2Vec2_zero, 1.0f / 6};
    body->SetMassData(&mass);
    stack.push_back(body);
  }
  double accumulator = 0, leaderX = 0;
  int grounded = 0;
  auto frame = [&] {
    constexpr double frameTime = 1.0 / 60, epsilon = 1e-6;
    accumulator += frameTime;
    for (int steps = 0;
         steps < TimeState::kMaxStepsPerFrame && accumulator + epsilon >= TimeState::kFixedStep;
         ++steps) {
      world.Step(TimeState::kFixedStep, PhysicsWorld::kVelocityIterations,
                 PhysicsWorld::kPositionIterations);
      accumulator -= TimeState::kFixedStep;
    }
    accumulator = std::min<double>(accumulator, TimeState::kFixedStep);
    leaderX += 5 * frameTime;
    for (b2Body* egg : stack) {
      const b2Vec2 p = egg->GetPosition();
      ClosestRay ray;
      world.RayCast(&ray, p + b2Vec2(0, -0.6f), p + b2Vec2(0, -1.1f));
      grounded += ray.hit;
      egg->SetTransform(b2Vec2(static_cast<float>(leaderX), p.y), 0);
      egg->SetAwake(true);
    }
  };
  for (int i = 0; i < 120; ++i) frame();
  for (auto _ : state) frame();
  benchmark::DoNotOptimize(grounded);
  state.counters["us/egg"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * eggs,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RawEggStack)->Arg(10)->Arg(60)->Arg(260)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
