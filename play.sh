#!/usr/bin/env bash
# Sets up what is missing, builds the game (not its tests), and starts it in a window.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
"$root/scripts/setup.sh" --game build
exec "$root/build/vantrel" "$@"
