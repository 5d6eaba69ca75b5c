#!/usr/bin/env bash
# The whole process, headless, in CPU time (user + system, as the kernel counts it for the
# process and its threads): the start-up and one frame of level 40, and level 40 played by the
# bot to its win (the frames it took, and frames a second of CPU). Each GAME given is run RUNS
# times, the games interleaved so a busy machine weighs on each alike; medians are printed, with
# the libraries a headless start-up maps.
#   bench/headless_cost.sh [--runs N] [GAME...]      (GAME: default build/vantrel)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=5
games=()
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift 2 ;;
    -*) echo "headless_cost.sh: unknown option '$1'" >&2; exit 2 ;;
    *) games+=("$1"); shift ;;
  esac
done
[ ${#games[@]} -eq 0 ] && games=("$root/build/vantrel")
for g in "${games[@]}"; do
  [ -x "$g" ] || { echo "headless_cost.sh: no game at $g (build it: ./test.sh or scripts/setup.sh)" >&2; exit 2; }
done
command -v python3 >/dev/null || { echo "headless_cost.sh: needs python3" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs the command; prints its CPU milliseconds, or fails with the command's status.
cpu_ms() {
  python3 - "$@" <<'PY'
import os, sys
pid = os.fork()
if pid == 0:
    fd = os.open(os.devnull, os.O_WRONLY)
    os.dup2(fd, 1)
    os.dup2(fd, 2)
    os.execv(sys.argv[1], sys.argv[1:])
_, status, use = os.wait4(pid, 0)
if os.waitstatus_to_exitcode(status) != 0:
    sys.exit("exit status %d: %s" % (os.waitstatus_to_exitcode(status), " ".join(sys.argv[1:])))
print("%.2f" % ((use.ru_utime + use.ru_stime) * 1000))
PY
}

# A data directory whose stored level is 40 (a win raises it: each run gets a fresh copy).
"${games[0]}" store set vantrel_levelno int 40 --data-dir "$work/level40" >/dev/null

for i in $(seq "$runs"); do
  for n in "${!games[@]}"; do
    g=${games[$n]}
    rm -rf "$work/run" && cp -r "$work/level40" "$work/run"
    start=$(cpu_ms "$g" --headless --frames 1 --data-dir "$work/run")
    rm -rf "$work/run" && cp -r "$work/level40" "$work/run"
    level=$(cpu_ms "$g" --headless --autoplay --seed 7 --until win --frames 30000 \
                   --data-dir "$work/run" --dump "$work/run/dump.json")
    frames=$(python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(d["frame"] if d["state"] == "win" else 0)' \
             "$work/run/dump.json")
    echo "$n $start $level $frames" >>"$work/figures"
  done
done

for n in "${!games[@]}"; do
  g=${games[$n]}
  libs=$(rm -rf "$work/run" && cp -r "$work/level40" "$work/run" &&
         LD_DEBUG=libs "$g" --headless --frames 1 --data-dir "$work/run" 2>&1 >/dev/null |
         grep -c "calling init:" || true)
  echo "$g"
  awk -v n="$n" -v libs="$libs" '
    $1 == n { k++; s[k] = $2; l[k] = $3; f = $4 }
    function median(a, m,   i, j, t) {
      for (i = 1; i <= m; i++) for (j = i + 1; j <= m; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
      return m % 2 ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
    }
    END {
      sm = median(s, k); lm = median(l, k)
      printf "  start-up and one frame, level 40: %.1f ms of CPU (median of %d)\n", sm, k
      if (f > 0) printf "  level 40 with the bot: won on frame %d, %.1f ms of CPU, %.0f frames a second\n", f, lm, f / (lm / 1000)
      else printf "  level 40 with the bot: not won\n"
      printf "  shared objects initialised at a headless start-up: %d\n", libs
    }' "$work/figures"
done
