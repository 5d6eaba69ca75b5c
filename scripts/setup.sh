#!/usr/bin/env bash
# Installs whatever Debian packages the build and the tests need, then configures and builds.
#   scripts/setup.sh [--game] [BUILD_DIR] [extra cmake options...]
# --game builds the game alone, not its tests and benchmarks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
targets=()
if [ "${1:-}" = "--game" ]; then
  targets=(--target vantrel)
  shift
fi
build=${1:-build}
shift || true

packages=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev sqlite3 nlohmann-json3-dev fonts-dejavu-core
  xvfb xauth time libgtest-dev libgmock-dev googletest libbenchmark-dev)

"$root/scripts/install-missing.sh" "${packages[@]}"

jobs=$(nproc)
cmake -S "$root" -B "$root/$build" -G Ninja "$@" >/dev/null
cmake --build "$root/$build" -j "$jobs" "${targets[@]}"
