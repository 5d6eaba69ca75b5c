#!/usr/bin/env bash
# Captures every page of the home screen's shops as the player sees them, one PNG each, in
# OUT_DIR (default build/shop-pages): the home screen, the four skin pages and the theme menu;
# then lays them side by side in one picture, OUT_DIR/shop.png, so every page is seen at once.
# Runs the built game in a window under a virtual X server, on a store of its own with some
# coins and a few items owned, turning the skin pages with the arrows as a finger would.
#   scripts/shop_pages.sh [OUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/shop-pages}
game=$root/build/vantrel
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The skin menu's right arrow, in canvas pixels (1080 x 1920, origin bottom-left).
arrow="870 315"
page_turns() {
  local n=$1 t=1.5
  for ((i = 0; i < n; ++i)); do
    echo "at $t press $arrow"
    echo "at $(echo "$t + 0.05" | bc) release"
    t=$(echo "$t + 0.6" | bc)
  done
}

shoot() {  # NAME SCRIPT
  local data=$work/$1
  mkdir -p "$data"
  "$game" store set vantrel_coin int 1800 --data-dir "$data" >/dev/null
  for skin in 3 11 28; do "$game" store set "vantrel_isunlock$skin" int 1 --data-dir "$data" >/dev/null; done
  printf '%s\n' "$2" >"$work/$1.txt"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$game" --data-dir "$data" --input "$work/$1.txt" \
    --frames 300 --capture "$out/$1.png" >/dev/null 2>&1
  echo "$out/$1.png"
}

shoot home ""
for page in 1 2 3 4; do
  shoot "skins$page" "at 1.0 click SkinMenuBtn
$(page_turns $((page - 1)))"
done
shoot themes "at 1.0 click ThemeMenuBtn"

# One picture of every page, each named under it (ImageMagick's montage).
"$root/scripts/install-missing.sh" --no-recommends imagemagick >/dev/null
files=()
for p in home skins1 skins2 skins3 skins4 themes; do files+=("$out/$p.png"); done
montage -label '%t' -pointsize 22 -fill white -background '#20223a' "${files[@]}" \
  -tile 6x1 -geometry 360x640+12+12 "$out/shop.png"
echo "$out/shop.png"
