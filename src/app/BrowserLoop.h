#pragma once
// The browser build's main loop. The browser calls one game frame per display frame after
// main() has returned, so from then on the loop owns the options, the store and the runner.
//
// The store's folder lives in the browser's persistent file system: the page loads it before
// main() runs, and after every frame whose commit wrote to the store the loop asks the page to
// save it back (the page also saves when it is hidden), so a closed tab loses at most the frame
// in flight. The page reads the state dump through vantrel_state_dump().
#ifdef __EMSCRIPTEN__
#include <memory>
#include <string>

#include "app/Options.h"

namespace vt {

class SqliteStore;

class BrowserLoop {
 public:
  // Starts the game and hands its frames to the browser. Returns 2 when the game cannot start
  // (the reason on standard error), else 0 at once, while the game goes on running.
  static int Start(Options options, std::string dataDir, std::unique_ptr<SqliteStore> store);
};

}  // namespace vt

// The state dump of the frame drawn last, as JSON text; "{}" before the game has started.
// Valid until the next call.
extern "C" const char* vantrel_state_dump();
#endif
