/*
 * Turns the command line into one run of the program and its exit status. Options are parsed
 * first, and their mode decides how much is set up: the validating and rendering modes need only
 * the assets and return early, while the store command and the game go on to a data directory, a
 * log and an open store. Setup runs in that order because each step uses the one before it. A
 * failed step leaves its reason in the shared error string, which is printed as the run ends.
 */
#include "app/App.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/Autoplay.h"
#include "app/BrowserLoop.h"
#include "app/CollectionRenderer.h"
#include "app/GameRunner.h"
#include "app/LandRenderer.h"
#include "app/LandValidator.h"
#include "app/Options.h"
#include "app/StopSignal.h"
#include "app/StoreTool.h"
#include "app/WindowLibrary.h"
#include "engine/sdl/WindowModule.h"
#include "platform/device/AssetDir.h"
#include "platform/device/DataDir.h"
#include "platform/core/Log.h"
#include "platform/store/SqliteStore.h"

namespace vt {
namespace {

// Returns 2 so that callers can report and leave in one statement, as in return Fail(error).
int Fail(const std::string& message) {
  std::fprintf(stderr, "vantrel: %s\n", message.c_str());
  return 2;
}

// Installs the --log sink; the file stays open for the life of the process.
bool OpenLog(const std::string& path, std::string* error) {
  // No path counts as success and leaves the current sink in place.
  if (path.empty()) return true;
  if (path == "-") {
    SetLogSink([](std::string_view line) {
      std::fwrite(line.data(), 1, line.size(), stdout);
      std::fputc('\n', stdout);
      // Piped output is normally block-buffered, so without the flush a reader would see lines
      // late.
      std::fflush(stdout);
    });
    return true;
  }
  // Shared ownership lets the sink's captured copy keep the stream open after this function
  // returns; append mode keeps the lines of earlier runs.
  auto file = std::make_shared<std::ofstream>(path, std::ios::binary | std::ios::app);
  if (!*file) {
    *error = "cannot write the log file " + path;
    return false;
  }
  SetLogSink([file](std::string_view line) {
    *file << line << '\n';
    file->flush();  // a killed process keeps every line it wrote
  });
  return true;
}

int ValidateLands(const Options& options) {
  LandValidator::Settings settings;
  settings.landsFolder = options.landsDir.empty() ? AssetDir::Root() + "/lands" : options.landsDir;
  settings.seeds = options.seeds;
  settings.firstLevel = options.firstLevel;
  settings.lastLevel = options.lastLevel;
  settings.skillRule = options.skillRule;
  settings.plotFile = options.plotFile;
  settings.jobs = options.jobs;
  for (const std::string& name : options.players) {
    Autoplay::Style style;
    // The style is read only when the name is recognised; an unknown name adds no player.
    if (Autoplay::StyleNamed(name, style)) settings.players.push_back(style);
  }
  return LandValidator(settings).RunAll(std::cout, std::cerr);
}

}  // namespace

int RunApp(int argc, char** argv) {
  // Help is looked for before parsing, so it is printed even beside options that would be
  // rejected.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      std::fputs(UsageText(), stdout);
      return 0;
    }
  }
  Options options;
  std::string error;
  if (!ParseOptions(argc, argv, options, &error)) return Fail(error);
  if (options.mode == Options::Mode::Headless || options.mode == Options::Mode::Window)
    StopSignal::Catch();  // from the start: a signal during start-up still ends the run cleanly
  // The store command alone runs without assets; the other modes read AssetDir::Root(), so the
  // folder must be set before they are dispatched.
  if (options.mode != Options::Mode::Store) {
    std::string assets = AssetDir::Find(&error);
    if (assets.empty()) return Fail(error);
    AssetDir::Use(std::move(assets));
  }
  if (options.mode == Options::Mode::ValidateLands) return ValidateLands(options);
  if (options.mode == Options::Mode::RenderLands) {
    const std::string& assets = AssetDir::Root();
    return RunRenderLands(options.renderTo, assets + "/lands", assets + "/levels", std::cerr);
  }
  if (options.mode == Options::Mode::RenderCollection)
    return RunRenderCollection(options.renderTo, AssetDir::Root(), std::cerr);
  // The store's readers leave the directory as it is: it may be read-only.
  const bool onlyReads = options.mode == Options::Mode::Store && options.storeArgs[0] != "set";
  std::string dir = options.dataDir;
  // The per-user folder is SDL's to tell: without --data-dir even a headless run opens the
  // window module for it.
  if (dir.empty()) {
    const WindowModule* sdl = WindowLibrary::Open(&error);
    if (sdl) dir = sdl->PerUserDir(&error);
  }
  if (dir.empty()) return Fail(error);
  dir = onlyReads ? DataDir::Locate(dir, &error) : DataDir::Resolve(dir, &error);
  if (dir.empty()) return Fail(error);
  if (!OpenLog(options.log, &error)) return Fail(error);

  std::unique_ptr<SqliteStore> store =
      onlyReads ? SqliteStore::OpenForReading(dir, &error) : SqliteStore::Open(dir, &error);
  if (!store) return Fail(error);

#ifdef __EMSCRIPTEN__
  // The loop takes over the options, directory and store, and this return skips the sink reset
  // below.
  if (options.mode == Options::Mode::Window)
    return BrowserLoop::Start(std::move(options), std::move(dir), std::move(store));
#endif
  int status;
  if (options.mode == Options::Mode::Store) {
    status = RunStoreCommand(*store, options.storeArgs, options.storeForce, std::cout, std::cerr);
  } else {
    // The runner borrows the store and is destroyed at the end of this block, while both the store
    // and the log sink still exist.
    GameRunner runner(options, dir, *store);
    status = runner.Run();
  }
  SetLogSink({});
  return status;
}

}  // namespace vt
