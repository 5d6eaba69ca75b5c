#!/usr/bin/env bash
# Draws the page's icons from the game's own art: the bird on a stack of two eggs over the night
# sky of the first levels.
#   web/icon.sh ASSETS_DIR OUT_DIR
# writes OUT_DIR/icon-192.png, icon-512.png (the art filling a rounded square) and
# icon-maskable-512.png (full-bleed sky, the art inside the middle 60 %, where every launcher's
# mask leaves it whole). Needs rsvg-convert (Debian's librsvg2-bin).
set -euo pipefail
assets=$1
out=$2
mkdir -p "$out"

# One art file placed in a 512-unit square: its header dropped, its own size replaced by ours.
place() {
  local file=$1 x=$2 y=$3 size=$4
  sed -e '1{/^<?xml/d}' \
    -e "0,/<svg /s/ width=\"[0-9.]*\" height=\"[0-9.]*\"/ x=\"$x\" y=\"$y\" width=\"$size\" height=\"$size\"/" \
    "$file"
}

# The picture in a 512-unit square: the art scaled by $1 about the middle, on a sky that is a
# rounded square ($2 = corner radius; 0: the whole square).
picture() {
  local scale=$1 radius=$2
  cat <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
<defs><linearGradient id="iconSky" x1="0" y1="0" x2="0" y2="1">
<stop offset="0" stop-color="#141a45"/><stop offset="1" stop-color="#3b2f7a"/></linearGradient></defs>
<rect width="512" height="512" rx="$radius" fill="url(#iconSky)"/>
<circle cx="120" cy="110" r="9" fill="#fff7c2"/><circle cx="400" cy="150" r="6" fill="#fff7c2"/>
<circle cx="430" cy="330" r="5" fill="#dfe4ff"/><circle cx="90" cy="300" r="5" fill="#dfe4ff"/>
<g transform="translate(256 256) scale($scale) translate(-256 -256)">
$(place "$assets/egg/egg0.svg" 176 300 160)
$(place "$assets/egg/egg0.svg" 176 190 160)
$(place "$assets/bird/skin0_idle0.svg" 136 20 240)
</g>
</svg>
SVG
}

picture 1 96 > "$out/icon.svg"
rsvg-convert -w 192 -h 192 "$out/icon.svg" -o "$out/icon-192.png"
rsvg-convert -w 512 -h 512 "$out/icon.svg" -o "$out/icon-512.png"
picture 0.72 0 > "$out/icon-maskable.svg"
rsvg-convert -w 512 -h 512 "$out/icon-maskable.svg" -o "$out/icon-maskable-512.png"
rm "$out/icon.svg" "$out/icon-maskable.svg"
