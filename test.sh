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
fi
"$root/scripts/setup.sh" "$build" "${opts[@]}"
cd "$root/$build"
# The window tests need a display: without one, they run on a virtual X server.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j "$(nproc)"
fi
exec ctest --output-on-failure -j "$(nproc)"
