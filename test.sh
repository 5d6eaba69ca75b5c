#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite.
#   ./test.sh              the normal build in build/
#   ./test.sh --sanitize   the same suite built with AddressSanitizer and UBSan in build-asan/
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
build=build
opts=()
[ -n "${CI:-}" ] && opts+=(-DVANTREL_WERROR=ON)
if [ "${1:-}" = "--sanitize" ]; then
  build=build-asan
  opts+=(-DVANTREL_SANITIZE=ON -DVANTREL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
  # The leak checker of this compiler's runtime learns where a loaded library's thread storage
  # lies by reading a header it guesses sits before the block; the C library here allocates
  # those blocks without one, so a block that lands 16 bytes past a page start gives it garbage
  # bounds and its tracer crashes at exit (a window test loads the GL drivers, about one run in
  # five under load). Without the guess it scans the thread storage the program starts with.
  export ASAN_OPTIONS="intercept_tls_get_addr=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
fi
"$root/scripts/setup.sh" "$build" "${opts[@]}"
cd "$root/$build"
# The window tests need a display: without one, they run on a virtual X server.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)"
fi
exec ctest --output-on-failure -j "$(nproc)"
