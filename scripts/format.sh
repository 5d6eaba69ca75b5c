#!/usr/bin/env bash
# The house style of .clang-format over every C++ source the repository holds.
#   scripts/format.sh           formats them in place
#   scripts/format.sh --check   changes nothing; names each file that is not formatted and
#                               fails when there is one (CI)
# Installs clang-format when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-missing.sh" --no-recommends clang-format
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" != "--check" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
unformatted=()
for f in "${files[@]}"; do
  clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
done
if [ ${#unformatted[@]} -gt 0 ]; then
  printf '%s\n' "${unformatted[@]}"
  echo "format: ${#unformatted[@]} files not formatted (scripts/format.sh formats them)"
  exit 1
fi
echo "format: every file formatted"
