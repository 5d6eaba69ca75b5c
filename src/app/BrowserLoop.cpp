#ifdef __EMSCRIPTEN__
#include "app/BrowserLoop.h"

#include <emscripten.h>

#include <cstdint>

#include "app/EngineSetup.h"
#include "app/GameRunner.h"
#include "engine/core/FrameSchedule.h"
#include "platform/store/SqliteStore.h"

namespace vt {
namespace {

struct Live {
  Live(Options o, std::string dir, std::unique_ptr<SqliteStore> s)
      : options(std::move(o)),
        dataDir(std::move(dir)),
        store(std::move(s)),
        runner(options, dataDir, *store) {}
  Options options;
  std::string dataDir;
  std::unique_ptr<SqliteStore> store;
  GameRunner runner;
  FrameSchedule schedule;
  std::uint64_t savedCommits = 0;
  bool stopped = false;
  bool running = false;  // a run in progress, as the page was last told
};

Live* g_live = nullptr;

// The page's saver runs one save at a time and runs again when asked during one.
// The body is JavaScript.
// clang-format off
EM_JS(void, SaveStoreFolder, (), {
  if (Module["vantrelSaveStore"]) Module["vantrelSaveStore"]();
});
// clang-format on

// True while the page holds the game still (a phone turned on its side: its card shows).
// The body is JavaScript.
// clang-format off
EM_JS(int, PageHoldsGame, (), { return Module["vantrelHeld"] ? 1 : 0; });
// clang-format on

// Tells the page when a run starts and ends (it keeps the screen awake in between).
// The body is JavaScript.
// clang-format off
EM_JS(void, TellPageRunning, (int running), {
  if (Module["vantrelRunning"]) Module["vantrelRunning"](running);
});
// clang-format on

void Frame(void* arg) {
  Live& live = *static_cast<Live*>(arg);
  if (live.stopped) return;
  // Held, no frame runs: the run stands where it was and goes on when the page lets go (the
  // first frame after counts at most a tenth of a second, as every frame does).
  if (PageHoldsGame()) return;
  // The browser calls once a display frame, which may come faster than the game's rate.
  if (!live.schedule.Due(EngineSetup::WallSeconds(), live.runner.TargetFrameRate())) return;
  if (!live.runner.Step()) {
    live.stopped = true;
    live.runner.Stop();
    emscripten_cancel_main_loop();
  }
  if (const bool running = live.runner.State() == "running"; running != live.running) {
    live.running = running;
    TellPageRunning(running ? 1 : 0);
  }
  if (live.store->WrittenCommits() != live.savedCommits) {
    live.savedCommits = live.store->WrittenCommits();
    SaveStoreFolder();
  }
}

}  // namespace

int BrowserLoop::Start(Options options, std::string dataDir, std::unique_ptr<SqliteStore> store) {
  auto live = std::make_unique<Live>(std::move(options), std::move(dataDir), std::move(store));
  if (!live->runner.Start()) return 2;
  // Released because Frame and the state dump still use it after Start returns, even once the loop
  // has stopped.
  g_live = live.release();
  emscripten_set_main_loop_arg(Frame, g_live, 0, false);
  return 0;
}

}  // namespace vt

extern "C" EMSCRIPTEN_KEEPALIVE const char* vantrel_state_dump() {
  static std::string text;
  text = vt::g_live ? vt::g_live->runner.StateDump().dump() : "{}";
  return text.c_str();
}
#endif
