#!/usr/bin/env bash
# clang-tidy over every source the build compiles, with the checks of .clang-tidy (the
# bug-prone and performance ones); any finding fails the run, naming the file and line. Reads
# BUILD_DIR/compile_commands.json (configured first when missing) and installs clang-tidy when
# it is missing. About a minute on 15 cores.
#   scripts/tidy.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
"$root/scripts/install-missing.sh" --no-recommends clang-tidy
if [ ! -f "$root/$build/compile_commands.json" ]; then
  "$root/scripts/setup.sh" "$build"
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
# The build's flags are GCC's: clang knows not all of its warning options, and the checks here
# are clang-tidy's, not the compiler's warnings (CI's build makes those errors).
run-clang-tidy -quiet -p "$root/$build" -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
  -extra-arg=-Wno-error "^$root/(src|tests|bench)/" >"$log" 2>&1 ||
  status=$?
# Only the findings: clang-tidy also counts what it hid in outside headers.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E "^$root/.*: (warning|error): " | sort -u || true)
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
  if [ -n "$findings" ]; then
    echo "$findings"
    echo "tidy: $(echo "$findings" | wc -l) findings"
  else
    cat "$log"
  fi
  exit 1
fi
echo "tidy: no findings"
