#!/usr/bin/env bash
# The game under faults, short enough for CI (a minute or two, also on two cores):
#   1. autoplayed runs killed with SIGKILL at random moments; after each kill the store passes
#      SQLite's integrity check, nothing was moved aside as corrupt, and the level number never
#      went down;
#   2. every stored key set to each kind of garbage (another type, extremes, NaN and infinities,
#      huge and odd strings), each followed by a short autoplayed run that must end cleanly;
#   3. a stretch of levels played under the sanitizer build, from level 1 on and at the extreme
#      level numbers.
# Any corrupt store, lost level, crash, sanitizer report or hang (every process is bounded by
# `timeout`) is one "soak: FAIL" line naming what to replay, and exit status 1.
#
#   scripts/soak.sh [SEED]    SEED (default: the current time) fixes every random choice, so
#                             a failure replays with the same SEED
# Needs build/vantrel (./test.sh) and build-asan/vantrel (./test.sh --sanitize).
# SOAK_JOBS sets how many runs go at once (default: the cores, at most 8).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
release=$root/build/vantrel
sanitized=$root/build-asan/vantrel
for bin in "$release" "$sanitized"; do
  if [ ! -x "$bin" ]; then
    echo "soak: $bin is missing: run ./test.sh and ./test.sh --sanitize first" >&2
    exit 2
  fi
done
if ! command -v sqlite3 >/dev/null; then
  echo "soak: needs sqlite3 (scripts/setup.sh installs it)" >&2
  exit 2
fi

seed=${1:-$(date +%s)}
case $seed in
  '' | *[!0-9]*)
    echo "soak: SEED must be a whole number, got '$seed'" >&2
    exit 2
    ;;
esac
RANDOM=$((seed % 32768))
cores=$(nproc)
jobs=${SOAK_JOBS:-$((cores < 8 ? cores : 8))}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=$work/failures
: >"$failures"

export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export ASAN_OPTIONS="detect_leaks=1"

fail() { echo "soak: FAIL (seed $seed): $*" | tee -a "$failures" >&2; }

# Starts no more runs than the job limit at once.
throttle() { while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done; }

# play WHAT LIMIT BIN ARGS...: a bounded headless run; says what went wrong, if anything.
play() {
  local what=$1 limit=$2 bin=$3 err
  shift 3
  err=$(mktemp -p "$work")
  timeout -k 5 "$limit" "$bin" --headless "$@" 2>"$err" >/dev/null
  local status=$?
  if grep -qE 'Sanitizer|runtime error' "$err"; then
    fail "$what: sanitizer report: $(grep -m1 -E 'Sanitizer|runtime error' "$err")"
  elif [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    fail "$what: hung (no end within $limit s)"
  elif [ "$status" -ne 0 ]; then
    fail "$what: exit status $status: $(head -c 300 "$err")"
  fi
  rm -f "$err"
  return "$status"
}

# check_store WHAT DIR: the store in DIR is sound and was never moved aside.
check_store() {
  local what=$1 dir=$2
  [ -e "$dir/store.db" ] || return 0
  local answer
  answer=$(timeout 30 sqlite3 "$dir/store.db" 'PRAGMA integrity_check' 2>&1)
  [ "$answer" = ok ] || fail "$what: store.db fails the integrity check: $answer"
  if compgen -G "$dir/store.db.corrupt-*" >/dev/null; then
    fail "$what: store.db was moved aside as corrupt"
  fi
}

level_of() {
  local level
  level=$(timeout 30 "$release" store get vantrel_levelno --data-dir "$1" 2>/dev/null) || level=0
  echo "${level:-0}"
}

# --- 1. SIGKILL at random moments: chains of runs on one store each, from their first level.
kill_chain() {
  local chain=$1 rounds=$2 first=$3 dir=$work/kill$1 best=$3
  RANDOM=$(((seed + chain * 7919) % 32768))
  "$release" store set vantrel_levelno int "$first" --data-dir "$dir" >/dev/null
  for ((round = 1; round <= rounds; ++round)); do
    local run_seed=$RANDOM wait_ms=$((1 + RANDOM % 900))
    local what="kill chain $chain round $round (run seed $run_seed, killed after $wait_ms ms)"
    # The run never ends by itself: timeout's SIGKILL is the random moment.
    # (In a subshell of its own, whose note of the kill goes nowhere.)
    (timeout -s KILL "$(printf '0.%03d' "$wait_ms")" "$release" --headless --autoplay \
      --seed "$run_seed" --data-dir "$dir" >/dev/null 2>&1; :) 2>/dev/null
    check_store "$what" "$dir"
    local level
    level=$(level_of "$dir")
    if [ "$level" -lt "$best" ]; then
      fail "$what: the level went down from $best to $level"
    fi
    best=$((level > best ? level : best))
  done
  echo "$best" >"$work/kill$chain.level"
}

echo "soak: seed $seed, $jobs at once"
start=$SECONDS
first_levels=(1 13 25 41)  # hand-made, composed, with hard pieces, longer
kill_chains=$((jobs < 4 ? jobs : 4))
for ((c = 1; c <= kill_chains; ++c)); do
  kill_chain "$c" $((48 / kill_chains)) "${first_levels[c - 1]}" &
done
wait
echo "soak: 48 kills in $kill_chains chains from levels ${first_levels[*]:0:kill_chains}, reached" \
  "levels $(cat "$work"/kill*.level | sort -n | tr '\n' ' ')in $((SECONDS - start)) s"

# --- 2. Garbage in every stored key, each followed by a short autoplayed run.
start=$SECONDS
keys_dir=$work/keys
"$release" --headless --until ready --frames 600 --data-dir "$keys_dir" >/dev/null 2>&1
mapfile -t keys < <("$release" store list --data-dir "$keys_dir" | cut -d' ' -f1)
keys+=(vantrel_isunlock0 vantrel_isunlock27 vantrel_isunlock38 vantrel_isthemeunlock0
  vantrel_isthemeunlock3 vantrel_coinvalind0 vantrel_themecoinvalind0)
# Keys no seeder writes: the ghost, its switch and the level of the day's streak.
keys+=(vantrel_ghost vantrel_isghost vantrel_dailyday vantrel_dailystreak vantrel_dailybest)
long_code="40;8"
for ((i = 1; i < 5000; ++i)); do long_code+=",8"; done
huge=$(head -c 100000 /dev/zero | tr '\0' '7')
kinds=(
  "int -2147483648" "int -1" "int 2" "int 2147483646" "int 2147483647"
  "float nan" "float inf" "float -inf" "float -0" "float 3.4e38" "float -3.4e38"
  "string " "string x" "string -1" "string 2147483647;8,8" "string 40;8,8" "string 0;0"
  "string ;,;,"
  "string nan,inf" "string 1e39,-1e39" "string $(printf '\033[2J\001\t\r')" "string é€😀"
  "string $long_code" "string ${huge}" "string ${huge:0:50000},${huge:0:50000}"
)
# garbage_run BIN LIMIT KEY TYPE VALUE RUN_SEED N: on a store at level 40 (composed, so the
# level code is read). 600 frames take well under a second released, a second or two under the
# sanitizers; LIMIT is far more, so a frame that got slow is caught as a hang.
garbage_run() {
  local bin=$1 limit=$2 key=$3 type=$4 value=$5 run_seed=$6 n=$7
  local dir=$work/garbage$n
  local shown
  shown=$(printf '%q' "${value:0:40}")
  local what="garbage $key $type '$shown' in ${bin#"$root"/} (run seed $run_seed)"
  "$release" store set vantrel_levelno int 40 --data-dir "$dir" >/dev/null
  if ! "$release" store set "$key" "$type" "$value" --force --data-dir "$dir" >/dev/null 2>&1; then
    fail "$what: the store tool refused it"
    return
  fi
  play "$what" "$limit" "$bin" --autoplay --frames 600 --seed "$run_seed" --data-dir "$dir"
  check_store "$what" "$dir"
  rm -rf "$dir"
}
n=0
for key in "${keys[@]}"; do
  for kind in "${kinds[@]}"; do
    throttle
    n=$((n + 1))
    garbage_run "$release" 10 "$key" "${kind%% *}" "${kind#* }" "$RANDOM" "$n" &
  done
  # And one kind of garbage a key under the sanitizers, for what only they see.
  kind=${kinds[RANDOM % ${#kinds[@]}]}
  throttle
  n=$((n + 1))
  garbage_run "$sanitized" 60 "$key" "${kind%% *}" "${kind#* }" "$RANDOM" "$n" &
done
wait
echo "soak: $n garbage runs over ${#keys[@]} keys (${#keys[@]} of them sanitized)," \
  "$((SECONDS - start)) s"

# --- 3. Levels under the sanitizer build: a stretch of consecutive levels, and the extremes.
# The bot does not chase the crew of imposter levels: where it did not win, the stretch moves
# on to the next level as a player who cleared it would.
start=$SECONDS
stretch() {
  local dir=$work/stretch level=1
  for ((run = 1; run <= 12; ++run)); do
    local run_seed=$((seed % 100000 + run))
    local what="sanitized stretch run $run at level $level (run seed $run_seed)"
    "$release" store set vantrel_levelno int "$level" --data-dir "$dir" >/dev/null
    play "$what" 240 "$sanitized" --autoplay --frames 2400 --seed "$run_seed" --data-dir "$dir"
    check_store "$what" "$dir"
    local after
    after=$(level_of "$dir")
    [ "$after" -lt "$level" ] && fail "$what: the level went down from $level to $after"
    level=$((after > level ? after : level + 1))
  done
  echo "$((level - 1))" >"$work/stretch.level"
}
stretch &
levels=(12 15 20 21 22 30 31 51 52 53 99 100 1000 2147483646 2147483647)
for level in "${levels[@]}"; do
  throttle
  (
    dir=$work/level$level
    run_seed=$((seed % 100000 + level % 1000))
    what="sanitized level $level (run seed $run_seed)"
    "$release" store set vantrel_levelno int "$level" --data-dir "$dir" >/dev/null
    play "$what" 240 "$sanitized" --autoplay --frames 2400 --seed "$run_seed" --data-dir "$dir"
    check_store "$what" "$dir"
  ) &
done
wait
echo "soak: sanitized stretch played levels 1 to $(cat "$work/stretch.level" 2>/dev/null)," \
  "${#levels[@]} extreme levels, $((SECONDS - start)) s"

count=$(wc -l <"$failures")
if [ "$count" -gt 0 ]; then
  echo "soak: $count failures; replay with: scripts/soak.sh $seed" >&2
  exit 1
fi
echo "soak: all sound"
