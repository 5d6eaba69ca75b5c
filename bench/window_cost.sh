#!/usr/bin/env bash
# What the window costs on the paths a player takes: the game runs in a window under a virtual X
# server for SECONDS on each path, RUNS times (the paths interleaved, so a busy machine weighs on
# each alike), and the medians are printed: peak resident memory (MB), CPU milliseconds a frame
# after the first 3 s of start-up (the frame count taken at the run's mean rate), frames a
# second, dropped frames, and the anonymous (heap) and file-backed parts of the memory at the
# end of the run.
#   bench/window_cost.sh [--game BIN] [--runs N] [--secs S] [--renderer R] [PATH...]
# PATH: home (the home screen), skins (the skin shop, every page turned), themes (the theme
# shop), level40 (level 40 played by the bot), win (level 1 played by the bot to its win and the
# zoom-in after it); all five when none is named. R: auto (default), software or accelerated.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=$root/build/vantrel
runs=3
secs=10
settle=3  # seconds of start-up (loading, building the level) left out of the CPU figure
renderer=auto
paths=()
while [ $# -gt 0 ]; do
  case $1 in
    --game) game=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --secs) secs=$2; shift 2 ;;
    --renderer) renderer=$2; shift 2 ;;
    home | skins | themes | level40 | win) paths+=("$1"); shift ;;
    *) echo "window_cost.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
[ ${#paths[@]} -eq 0 ] && paths=(home skins themes level40 win)
[ -x "$game" ] || { echo "window_cost.sh: no game at $game (build it first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The skin menu's right arrow, in canvas pixels.
arrow="870 315"
script_of() {
  case $1 in
    skins)
      echo "at 1.0 click SkinMenuBtn"
      for t in 2.0 3.5 5.0 6.5; do echo "at $t hold 0.05 $arrow"; done ;;
    themes) echo "at 1.0 click ThemeMenuBtn" ;;
  esac
}

# One run: "peakMB cpuMsPerFrame fps dropped anonMB fileMB".
measure() {  # PATH RUN
  local data=$work/$1.$2
  mkdir -p "$data"
  "$game" store set vantrel_coin int 1800 --data-dir "$data" >/dev/null
  local args=(--data-dir "$data" --renderer "$renderer" --stats "$data/stats.json")
  case $1 in
    level40)
      "$game" store set vantrel_levelno int 40 --data-dir "$data" >/dev/null
      args+=(--autoplay) ;;
    win) args+=(--autoplay) ;;
    *)
      script_of "$1" >"$data/input.txt"
      args+=(--input "$data/input.txt") ;;
  esac
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
    "$@" >/dev/null 2>&1 & pid=$!
    sleep '"$settle"'
    read -r -a st0 < /proc/$pid/stat 2>/dev/null || st0=()
    sleep '"$((secs - settle))"'
    if [ -r /proc/$pid/status ] && [ ${#st0[@]} -gt 14 ]; then
      hwm=$(awk "/VmHWM/{print \$2}" /proc/$pid/status)
      anon=$(awk "/^Anonymous:/{print \$2}" /proc/$pid/smaps_rollup)
      rss=$(awk "/^Rss:/{print \$2}" /proc/$pid/smaps_rollup)
      read -r -a st < /proc/$pid/stat
      echo "$hwm $(( ${st[13]} + ${st[14]} - ${st0[13]} - ${st0[14]} )) $(getconf CLK_TCK) $anon $rss"
      kill $pid; wait $pid 2>/dev/null || true
    else echo exited; fi' _ "$game" "${args[@]}" >"$data/proc.txt" 2>/dev/null
  local hwm ticks hz anon rss
  read -r hwm ticks hz anon rss <"$data/proc.txt"
  [ "$hwm" = exited ] && { echo "window_cost.sh: the game exited on $1" >&2; exit 1; }
  local frames dropped
  frames=$(grep -o '"frames": *[0-9]*' "$data/stats.json" | grep -o '[0-9]*$')
  dropped=$(grep -o '"droppedFrames": *[0-9]*' "$data/stats.json" | grep -o '[0-9]*$')
  awk -v h="$hwm" -v t="$ticks" -v z="$hz" -v f="$frames" -v d="$dropped" -v s="$secs" \
    -v a="$anon" -v r="$rss" \
    -v w="$settle" \
    'BEGIN{printf "%.1f %.2f %.1f %d %.1f %.1f\n", h/1024, 1000*t/z/(f/s*(s-w)), f/s, d, a/1024, (r-a)/1024}'
}

median() { sort -n | awk '{v[NR]=$1} END{print (NR%2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }

for ((run = 1; run <= runs; ++run)); do
  for p in "${paths[@]}"; do measure "$p" "$run" >>"$work/$p.txt"; done
done
echo "renderer $renderer, $runs runs of ${secs}s, medians"
printf '%-8s %8s %10s %6s %8s %8s %8s\n' path peakMB cpuMs/fr fps dropped anonMB fileMB
for p in "${paths[@]}"; do
  cols=()
  for c in 1 2 3 4 5 6; do cols+=("$(cut -d' ' -f$c "$work/$p.txt" | median)"); done
  printf '%-8s %8s %10s %6s %8s %8s %8s\n' "$p" "${cols[@]}"
done
