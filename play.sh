#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game in a window.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" build
exec "$root/build/vantrel" "$@"
