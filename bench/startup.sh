#!/usr/bin/env bash
# Whole-process figures of the windowed game: the time from launch to the first drawn frame
# (the game run for one frame and closed) and the peak resident memory, on a virtual display.
#   bench/startup.sh [RUNS] [EXTRA GAME OPTIONS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-10}
shift || true
game="$root/build/vantrel"
[ -x "$game" ] || { echo "build the game first: ./test.sh or scripts/setup.sh" >&2; exit 2; }

work=$(mktemp -d)
trap 'kill "${xvfb:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1

for i in $(seq "$runs"); do
  DISPLAY=$display /usr/bin/time -f "%e %M" -o "$work/t$i" \
    "$game" --frames 1 --data-dir "$work/data" "$@" >/dev/null 2>&1
  cat "$work/t$i"
done | sort -n | awk '
  { wall[NR] = $1; rss[NR] = $2 }
  END {
    n = NR; mid = int((n + 1) / 2)
    max = 0; for (i = 1; i <= n; i++) if (rss[i] > max) max = rss[i]
    printf "launch to first drawn frame: median %.3f s (min %.3f, max %.3f) over %d runs\n",
           wall[mid], wall[1], wall[n], n
    printf "peak resident memory: %.1f MB\n", max / 1024
  }'
