#include "app/App.h"

#include <cstdio>

namespace vt {
int RunApp(int, char**) {
  std::fprintf(stderr, "vantrel: not built yet\n");
  return 2;
}
}  // namespace vt
