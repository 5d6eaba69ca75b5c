#!/usr/bin/env bash
# Builds the web build (scripts/web-build.sh) and plays it in headless Chromium
# (browser-test.mjs, with puppeteer-core from this folder's package-lock.json).
#   tests/web/run.sh                 exit status 0 when it passed, else not 0
#   tests/web/run.sh --if-possible   the same, but when emscripten, Chromium or the test's npm
#                                    packages cannot be installed it says so in one line and
#                                    exits 0 (CI)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
optional=""
[ "${1:-}" = "--if-possible" ] && optional=1

skip() {
  if [ -n "$optional" ]; then
    echo "browser test: SKIPPED: $1"
    exit 0
  fi
  echo "browser test: $1" >&2
  exit 1
}

timeout 1200 "$root/scripts/install-missing.sh" --no-recommends emscripten chromium \
  >/dev/null 2>&1 ||
  skip "emscripten or chromium cannot be installed with apt-get"
chromium=${CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || skip "no Chromium at $chromium"

"$root/scripts/web-build.sh"

cd "$here"
if [ ! -d node_modules/puppeteer-core ]; then
  npm_ok=""
  for attempt in 1 2; do
    if timeout 300 npm ci --no-audit --no-fund --loglevel=error; then npm_ok=1; break; fi
    echo "browser test: npm ci failed (attempt $attempt)"
  done
  [ -n "$npm_ok" ] || skip "the test's npm packages (puppeteer-core) cannot be installed"
fi
CHROMIUM="$chromium" timeout 600 node browser-test.mjs \
  "$root/build-web/site" "$root/build-web/test-out"
