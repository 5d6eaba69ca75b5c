#!/usr/bin/env bash
# Installs those of the named Debian packages that are not installed yet (apt-get; through sudo
# when not root). Exit status 0 when all of them are installed afterwards.
#   scripts/install-missing.sh [--no-recommends] PACKAGE...
set -euo pipefail
extra=()
if [ "${1:-}" = "--no-recommends" ]; then
  extra+=(--no-install-recommends)
  shift
fi
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${extra[@]}" "${missing[@]}"
