#ifdef __EMSCRIPTEN__
#include "app/BrowserLevelSharer.h"

#include <emscripten.h>

namespace vt {
namespace {

// The page's own address with only ?level= in its query; the page does the sharing, since the
// share sheet and the clipboard answer later, outside the game's frame.
// The body is JavaScript.
// clang-format off
EM_JS(void, ShareLevelLink, (const char* code), {
  // Built from the page's path on its origin, which carries no query or hash: an empty string
  // literal ('') does not survive this toolchain's quoting of the body.
  var link = new URL(window.location.pathname, window.location.origin);
  link.searchParams.set('level', UTF8ToString(code));
  if (Module['vantrelShareLink']) Module['vantrelShareLink'](link.toString());
});
// clang-format on

}  // namespace

void BrowserLevelSharer::Share(const std::string& levelCode) { ShareLevelLink(levelCode.c_str()); }

}  // namespace vt
#endif
