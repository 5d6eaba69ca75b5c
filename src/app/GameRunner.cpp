/*
 * Runs the game from set-up to exit status. Start builds the services, the engine and its input in
 * SetUp, Step runs one frame until a stop condition holds, and Stop writes the reports, saves the
 * progress and chooses the status. Run does all three in a loop, while a caller with its own loop
 * can call them one by one in that order. Everything built lives in Parts, so the methods that use
 * the engine need a successful Start.
 */
#include "app/GameRunner.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "app/Autoplay.h"
#include "app/BrowserLevelSharer.h"
#include "app/EngineSetup.h"
#include "game/scene/GameEngine.h"
#include "app/FrameStats.h"
#include "app/InputPlayer.h"
#include "app/StateDump.h"
#include "app/StopSignal.h"
#include "engine/core/Engine.h"
#include "game/core/Tags.h"
#include "game/flow/DeveloperOptions.h"
#include "game/scene/GameScenes.h"
#include "app/WindowLibrary.h"
#include "engine/sdl/WindowModule.h"
#include "platform/analytics/JsonlAnalytics.h"
#include "platform/store/KeyValueStore.h"
#include "platform/device/Calendar.h"
#include "platform/device/LevelSharer.h"
#include "platform/device/LoggedVibration.h"
#include "platform/device/RecordingUrlOpener.h"
#include "platform/ads/SimulatedAdMediation.h"

namespace vt {
namespace {

// The last save of a run is tried again for a moment before its progress is given up.
constexpr int kFinalCommitTries = 5;
constexpr auto kFinalCommitPause = std::chrono::milliseconds(100);

// Exit statuses besides 0 and the usage errors' 2.
constexpr int kRunFailed = 1;     // progress not saved, or an input click found nothing
constexpr int kSignalBase = 128;  // + the number of the signal that stopped the run

}  // namespace

// Owns what the engine is given as plain pointers, so these objects must outlive it.
struct GameRunner::Parts {
  std::unique_ptr<JsonlAnalytics> analytics;
  std::unique_ptr<SimulatedAdMediation> ads;
  std::unique_ptr<Vibration> vibration;
  std::unique_ptr<UrlOpener> url;
  PictureWriter* pictures = nullptr;  // none headless: there is no drawn frame to write
  std::unique_ptr<Calendar> calendar;
  std::unique_ptr<LevelSharer> sharer;  // the browser's; none on the desktop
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

// Stops at the first failure with the reason in *error. What was built until then stays in parts_
// for the destructor to release.
bool GameRunner::SetUp(std::string* error) {
  const bool headless = options_.mode == Options::Mode::Headless;
  parts_ = std::make_unique<Parts>();
  Parts& p = *parts_;

  // Read before anything is opened, so a faulty script is reported without a window appearing.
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
  // An explicit list of reports wins; otherwise the order option only chooses which of the two
  // comes first.
  if (reports.empty()) reports = options_.adsOrder == "closed" ? "closed,paid" : "paid,closed";
  // A list that does not parse keeps the reports the chosen settings came with.
  adSettings.paidVideoReports =
      SimulatedAdSettings::ParseReports(reports).value_or(adSettings.paidVideoReports);
  adSettings.latePaidSeconds = options_.adsLateSeconds;
  p.ads = std::make_unique<SimulatedAdMediation>(adSettings);
  // Headless runs never start a browser nor open SDL: they only note the address and the pulse.
  if (headless) {
    p.vibration = std::make_unique<LoggedVibration>();
    p.url = std::make_unique<RecordingUrlOpener>();
  } else {
    const WindowModule* sdl = WindowLibrary::Open(error);
    if (!sdl) return false;
    p.vibration = sdl->MakeVibration();
    p.url = sdl->MakeUrlOpener();
    p.pictures = &sdl->pictures();
  }

  // Without a given seed, two clocks are mixed so that runs differ; a given one is used as it is,
  // 0 included.
  uint64_t seed = options_.seed.value_or(static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count() ^ std::time(nullptr)));
  if (options_.date)
    p.calendar = std::make_unique<FixedCalendar>(*options_.date);
  else
    p.calendar = std::make_unique<DeviceCalendar>();
#ifdef __EMSCRIPTEN__
  p.sharer = std::make_unique<BrowserLevelSharer>();
#endif
  // Plain pointers into Parts and the runner's store. The sharer is null outside the browser, and
  // the pictures are null in a headless run.
  Services services{&store_,     p.ads.get(), p.analytics.get(), p.vibration.get(),
                    p.url.get(), dataDir_,    p.pictures};
  services.calendar = p.calendar.get();
  services.sharer = p.sharer.get();
  services.levelCode = options_.levelCode;
  RendererChoice renderer = options_.renderer == "software"      ? RendererChoice::Software
                            : options_.renderer == "accelerated" ? RendererChoice::Accelerated
                                                                 : RendererChoice::Auto;
  // Set before the engine is made, since the option lives in an object shared by the whole process
  // rather than in the services.
  game::DeveloperOptions::Get().adTimer = options_.adTimer;
  p.engine = EngineSetup::MakeGameEngine(services, p.ads.get(), headless, seed, error, renderer);
  if (!p.engine) return false;
  Engine& engine = *p.engine;
  // So does a button or an animator event that calls a method no behaviour has.
  *error = game::CheckScenes(engine);
  if (!error->empty()) return false;

  if (!options_.inputFile.empty()) {
    // The script names buttons and this callback finds them in the engine; names it could not
    // click are reported by Stop.
    p.script = std::make_unique<InputPlayer>(std::move(script), [&engine](const std::string& n) {
      return game::GameEngine::ClickButton(engine, n);
    });
  }
  if (options_.autoplay) p.bot = std::make_unique<Autoplay>();
  // Plain pointers for the lambda below; the objects stay in Parts, and the destructor removes the
  // engine that calls it before them.
  InputPlayer* player = p.script.get();
  Autoplay* bot = p.bot.get();
  engine.SetInputSource([&engine, player, bot](Input& input) {
    // The order is fixed: the window's events first, then the script, then the bot, each adding to
    // the same input. The script runs on unscaled time, so slowing or pausing the game's time does
    // not delay it.
    EngineSetup::PollWindow(engine, input);
    if (player) player->Feed(input, engine.time().unscaledTime);
    if (bot) bot->Feed(engine, input);
  });
  // Last, so that the first scene starts with checked scenes and its input source in place.
  engine.LoadSceneNow(game::names::kBootScene);
  return true;
}

bool GameRunner::ShouldStop() const {
  const Engine& engine = *parts_->engine;
  // Tested before a frame, so a limit of 0 ends the run without drawing one.
  if (options_.frames && engine.time().frameCount >= *options_.frames) return true;
  if (!options_.until.empty() && State() == options_.until) return true;
  // A quit from the window and a signal both end the loop normally, so Stop still saves the
  // progress.
  return engine.input().quitRequested || StopSignal::Received() != 0;
}

int GameRunner::Run() {
  // Stop is skipped after a failed start, because there may be no engine or analytics for it to
  // read.
  if (!Start()) return 2;
  while (Step()) {
  }
  return Stop();
}

bool GameRunner::Start() {
  std::string error;
  if (!SetUp(&error)) {
    std::fprintf(stderr, "vantrel: %s\n", error.c_str());
    return false;
  }
  // The clocks start after the set-up, so loading time counts neither as game time in the first
  // frame nor in the statistics.
  lastFrame_ = EngineSetup::WallSeconds();
  frameStart_ = lastFrame_;
  return true;
}

// Returns false without running a frame once the run should end. With a limit of 100 frames and no
// other condition, the capture is requested when frameCount is 99; otherwise each frame asks again
// and overwrites the file.
bool GameRunner::Step() {
  if (ShouldStop()) return false;
  Engine& engine = *parts_->engine;
  const bool headless = options_.mode == Options::Mode::Headless;
  // With --frames alone only the last frame is captured; a run that may end otherwise keeps
  // the latest of every frame.
  if (!options_.capture.empty() && (!options_.frames || !options_.until.empty() ||
                                    engine.time().frameCount + 1 == *options_.frames))
    EngineSetup::CaptureNextFrame(engine, options_.capture, captureError_);
  if (headless) {
    // A fixed step makes the game's time depend on the number of frames and not on the speed of
    // the machine.
    engine.Frame(1.0 / 60.0);
  } else {
    // Read before the frame runs, so the next difference includes this frame's work and its
    // waiting.
    double now = EngineSetup::WallSeconds();
    engine.Frame(now - lastFrame_);
    lastFrame_ = now;
#ifndef __EMSCRIPTEN__
    // Left out in the browser, where sleeping would block the page.
    EngineSetup::PaceFrame(engine);
#endif
  }
  if (!options_.stats.empty()) {
    // Read after the pacing, so a frame's time includes its wait. It has its own start mark
    // because lastFrame_ was taken earlier in the step.
    const double now = EngineSetup::WallSeconds();
    stats_.Add(now - frameStart_);
    frameStart_ = now;
  }
  return true;
}

int GameRunner::TargetFrameRate() const { return parts_->engine->time().targetFrameRate; }

// Every step runs even when an earlier one failed, so a bad report path does not cost the player's
// progress. Later faults may replace the status: a failed dump sets 2, a failed save then makes it
// 1, and a failed statistics file makes it 2 again.
int GameRunner::Stop() {
  int status = 0;
  std::string error;
  if (!options_.dump.empty()) {
    if (!WriteStateDump(Sources(), options_.dump, &error)) {
      std::fprintf(stderr, "vantrel: %s\n", error.c_str());
      status = 2;
    }
  }
  if (!SaveProgress()) status = kRunFailed;
  if (!options_.stats.empty() && !stats_.Write(options_.stats, &error)) {
    std::fprintf(stderr, "vantrel: --stats: %s\n", error.c_str());
    status = 2;
  }
  // An empty string means the last requested frame was written.
  if (!options_.capture.empty() && !captureError_->empty()) {
    std::fprintf(stderr, "vantrel: --capture: %s\n", captureError_->c_str());
    status = 2;
  }
  if (parts_->script) {
    for (const std::string& line : parts_->script->failedClicks()) {
      std::fprintf(stderr, "vantrel: %s\n", line.c_str());
      // Each failed click is printed, but they change the status only if nothing else has gone
      // wrong.
      if (status == 0) status = kRunFailed;
    }
  }
  // A signal shows in the status only after an otherwise good run: SIGINT, number 2, gives 130.
  if (status == 0 && StopSignal::Received() != 0) status = kSignalBase + StopSignal::Received();
  return status;
}

std::string GameRunner::State() const { return game::CurrentState(*parts_->engine); }

nlohmann::json GameRunner::StateDump() const { return BuildStateDump(Sources()); }

// The engine and store are borrowed, so the result must be used while the runner lives; the events
// are copied.
DumpSources GameRunner::Sources() const {
  DumpSources src;
  src.engine = parts_->engine.get();
  src.store = &store_;
  src.state = State();
  for (const auto& e : parts_->analytics->Events()) src.analytics.push_back(e);
  return src;
}

// A failed last save is said on standard error and, in the window, to the player: what changed
// since the last save that worked is lost.
bool GameRunner::SaveProgress() {
  for (int attempt = 1; attempt <= kFinalCommitTries; ++attempt) {
    if (store_.Commit()) return true;
    // No pause follows the last try, so five tries add at most four pauses, 400 ms.
    if (attempt < kFinalCommitTries) std::this_thread::sleep_for(kFinalCommitPause);
  }
  std::fprintf(stderr,
               "vantrel: could not save the progress to %s/store.db (%d tries%s): what changed "
               "since the last save is lost\n",
               dataDir_.c_str(), kFinalCommitTries,
               store_.Health().diskFull ? ", the disk is full" : "");
  std::string why;
  // A headless run gets null and shows no dialog. If the module cannot be opened, its reason is
  // dropped, as the lost progress has already been printed.
  const WindowModule* sdl =
      options_.mode == Options::Mode::Window ? WindowLibrary::Open(&why) : nullptr;
  if (sdl) sdl->ShowErrorDialog("Vantrel", "Your progress could not be saved.");
  return false;
}

}  // namespace vt
