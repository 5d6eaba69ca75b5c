#include "app/GameRunner.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "app/Autoplay.h"
#include "app/EngineSetup.h"
#include "app/FrameStats.h"
#include "app/InputPlayer.h"
#include "app/StateDump.h"
#include "engine/Engine.h"
#include "game/core/Tags.h"
#include "game/scene/GameScenes.h"
#include "platform/JsonlAnalytics.h"
#include "platform/KeyValueStore.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/SdlUrlOpener.h"
#include "platform/SdlVibration.h"
#include "platform/SimulatedAdMediation.h"

namespace vt {

struct GameRunner::Parts {
  std::unique_ptr<JsonlAnalytics> analytics;
  std::unique_ptr<SimulatedAdMediation> ads;
  std::unique_ptr<SdlVibration> vibration;
  std::unique_ptr<UrlOpener> url;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<InputPlayer> script;
  std::unique_ptr<Autoplay> bot;
};

GameRunner::GameRunner(const Options& options, std::string dataDir, KeyValueStore& store)
    : options_(options), dataDir_(std::move(dataDir)), store_(store) {}

GameRunner::~GameRunner() {
  // The engine goes first: its objects hold subscriptions to the services.
  if (parts_) parts_->engine.reset();
}

bool GameRunner::SetUp(std::string* error) {
  const bool headless = options_.mode == Options::Mode::Headless;
  parts_ = std::make_unique<Parts>();
  Parts& p = *parts_;

  InputScript script;
  if (!options_.inputFile.empty() && !script.Load(options_.inputFile, error)) return false;
  // Broken content stops the game before it starts, rather than building a broken level.
  *error = game::CheckContent();
  if (!error->empty()) return false;

  p.analytics = JsonlAnalytics::Open(dataDir_, error);
  if (!p.analytics) return false;
  AdFill fill = SimulatedAdSettings::ParseFill(options_.ads).value_or(AdFill::Fill);
  SimulatedAdSettings adSettings =
      headless ? SimulatedAdSettings::Headless(fill) : SimulatedAdSettings::Window(fill);
  std::string reports = options_.adsReports;
  if (reports.empty()) reports = options_.adsOrder == "closed" ? "closed,paid" : "paid,closed";
  adSettings.paidVideoReports =
      SimulatedAdSettings::ParseReports(reports).value_or(adSettings.paidVideoReports);
  adSettings.latePaidSeconds = options_.adsLateSeconds;
  p.ads = std::make_unique<SimulatedAdMediation>(adSettings);
  p.vibration = std::make_unique<SdlVibration>();
  // Headless runs never start a browser: they only note the address.
  if (headless)
    p.url = std::make_unique<RecordingUrlOpener>();
  else
    p.url = std::make_unique<SdlUrlOpener>();

  uint64_t seed = options_.seed.value_or(static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ std::time(nullptr)));
  Services services{&store_, p.ads.get(), p.analytics.get(), p.vibration.get(), p.url.get()};
  p.engine = EngineSetup::MakeGameEngine(services, p.ads.get(), headless, seed, error);
  if (!p.engine) return false;
  Engine& engine = *p.engine;

  if (!options_.inputFile.empty()) {
    p.script = std::make_unique<InputPlayer>(std::move(script), [&engine](const std::string& n) {
      return EngineSetup::ClickButton(engine, n);
    });
  }
  if (options_.autoplay) p.bot = std::make_unique<Autoplay>();
  InputPlayer* player = p.script.get();
  Autoplay* bot = p.bot.get();
  engine.SetInputSource([&engine, player, bot](Input& input) {
    EngineSetup::PollWindow(engine, input);
    if (player) player->Feed(input, engine.time().unscaledTime);
    if (bot) bot->Feed(engine, input);
  });
  engine.LoadSceneNow(game::names::kBootScene);
  return true;
}

bool GameRunner::ShouldStop() const {
  const Engine& engine = *parts_->engine;
  if (options_.frames && engine.time().frameCount >= *options_.frames) return true;
  if (!options_.until.empty() && game::CurrentState(engine) == options_.until) return true;
  return engine.input().quitRequested;
}

int GameRunner::Run() {
  std::string error;
  if (!SetUp(&error)) {
    std::fprintf(stderr, "vantrel: %s\n", error.c_str());
    return 2;
  }
  Engine& engine = *parts_->engine;
  const bool headless = options_.mode == Options::Mode::Headless;
  double last = EngineSetup::WallSeconds();
  auto captureError = std::make_shared<std::string>();
  FrameStats stats;
  double frameStart = EngineSetup::WallSeconds();
  while (!ShouldStop()) {
    // With --frames only the last frame is captured; a run that ends otherwise keeps the
    // latest of every frame.
    if (!options_.capture.empty() &&
        (!options_.frames || engine.time().frameCount + 1 == *options_.frames))
      EngineSetup::CaptureNextFrame(engine, options_.capture, captureError);
    if (headless) {
      engine.Frame(1.0 / 60.0);
    } else {
      double now = EngineSetup::WallSeconds();
      engine.Frame(now - last);
      last = now;
      EngineSetup::PaceFrame(engine);
    }
    double now = EngineSetup::WallSeconds();
    stats.Add(now - frameStart);
    frameStart = now;
  }
  int status = Finish();
  if (!options_.stats.empty() && !stats.Write(options_.stats, &error)) {
    std::fprintf(stderr, "vantrel: --stats: %s\n", error.c_str());
    status = 2;
  }
  if (!options_.capture.empty() && !captureError->empty()) {
    std::fprintf(stderr, "vantrel: --capture: %s\n", captureError->c_str());
    status = 2;
  }
  return status;
}

int GameRunner::Finish() {
  Engine& engine = *parts_->engine;
  int status = 0;
  std::string error;
  if (!options_.dump.empty()) {
    DumpSources src;
    src.engine = &engine;
    src.store = &store_;
    src.state = game::CurrentState(engine);
    for (const auto& e : parts_->analytics->Events()) src.analytics.push_back(e);
    if (!WriteStateDump(src, options_.dump, &error)) {
      std::fprintf(stderr, "vantrel: %s\n", error.c_str());
      status = 2;
    }
  }
  store_.Commit();
  return status;
}

}  // namespace vt
