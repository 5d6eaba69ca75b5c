#ifdef __EMSCRIPTEN__
#include "app/BrowserLevelSharer.h"

#include <emscripten.h>

namespace vt {
namespace {

// The page's own address with only ?level= in its query; the page does the sharing, since the
// share sheet and the clipboard answer later, outside the game's frame.
EM_JS(void, ShareLevelLink, (const char* code), {
  var link = new URL(window.location.href);
  link.search = '';
  link.hash = '';
  link.searchParams.set('level', UTF8ToString(code));
  if (Module['vantrelShareLink']) Module['vantrelShareLink'](link.toString());
});

}  // namespace

void BrowserLevelSharer::Share(const std::string& levelCode) { ShareLevelLink(levelCode.c_str()); }

}  // namespace vt
#endif
