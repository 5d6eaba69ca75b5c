#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly) into build-web/site/:
#   index.html, vantrel.js, vantrel.wasm and vantrel.data (the packed assets), and what makes it
#   an installable app that starts offline: manifest.webmanifest, its icons and sw.js (the
#   service worker, stamped with the build's id).
#
#   scripts/web-build.sh                 installs what is missing, builds the libraries once
#                                        (cached in build-web/deps/), then the game
#   scripts/web-build.sh --serve [PORT]  the same, then serves the page on 127.0.0.1 (default 8080)
#
# The libraries come from Debian's own source packages, fetched through a source list of this
# script's own (the system's apt configuration is left alone) and built with Debian's emscripten.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-web"
deps="$out/deps"
prefix="$deps/prefix"
site="$out/site"
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))

serve=""
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve)
      serve=1
      if [ $# -gt 1 ] && [[ "$2" =~ ^[0-9]+$ ]]; then port=$2; shift; fi
      ;;
    -h|--help) sed -n 2,10p "$0"; exit 0 ;;
    *) echo "web-build: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

packages=(emscripten cmake make dpkg-dev tcl build-essential fonts-dejavu-core python3 gzip
  librsvg2-bin python3-fonttools)
"$root/scripts/install-missing.sh" --no-recommends "${packages[@]}"

# Debian's emscripten finds its JavaScript modules only here.
export NODE_PATH=/usr/share/nodejs
mkdir -p "$deps/src" "$deps/stamps" "$prefix"

seconds() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$(seconds)" 'BEGIN { printf "%.1f", b - a }'; }

# --- sources ------------------------------------------------------------------------------
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d sqlite3 nlohmann-json3)

fetch_sources() {
  local apt="$deps/apt"
  mkdir -p "$apt/sources" "$apt/lists/partial" "$apt/cache/archives/partial"
  cat > "$apt/sources/bookworm-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  local aptopts=(-o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt/sources"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${aptopts[@]}" -qq update
  (cd "$deps/src" && apt-get "${aptopts[@]}" -qq source --download-only "${sources[@]}")
}

# The unpacked tree of a source package (Debian's patches applied).
unpack() {
  local name=$1 dsc
  dsc=$(ls "$deps/src/${name}_"*.dsc | head -n 1)
  local dir="$deps/src/$name"
  if [ ! -d "$dir" ]; then
    dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  fi
  echo "$dir"
}

# Configures, builds and installs one CMake project into the prefix.
cmake_lib() {
  local name=$1 srcdir=$2
  shift 2
  emcmake cmake -S "$srcdir" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$deps/build/$name.log" 2>&1 ||
    { tail -n 30 "$deps/build/$name.log" >&2; return 1; }
  emmake make -C "$deps/build/$name" -j"$jobs" install >>"$deps/build/$name.log" 2>&1 ||
    { tail -n 30 "$deps/build/$name.log" >&2; return 1; }
}

build_sdl2() {
  cmake_lib sdl2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF \
    -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}
build_freetype() {
  cmake_lib freetype "$(unpack freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
build_sdl2_ttf() {
  cmake_lib sdl2_ttf "$(unpack libsdl2-ttf)" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_SAMPLES=OFF
}
build_sdl2_image() {
  cmake_lib sdl2_image "$(unpack libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
  # Built with stb, the library needs no JPEG or PNG package, but its installed config still
  # asks for them.
  local config
  for config in "$prefix"/lib/cmake/SDL2_image/SDL2_image-config.cmake \
    "$prefix"/lib/cmake/SDL2_image/SDL2_imageConfig.cmake; do
    [ -f "$config" ] && sed -i -e '/find_dependency(JPEG)/d' -e '/find_dependency(PNG)/d' "$config"
  done
  return 0
}
build_sdl2_mixer() {
  cmake_lib sdl2_mixer "$(unpack libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
    -DSDL2MIXER_VORBIS=OFF
}
build_box2d() {
  cmake_lib box2d "$(unpack box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
}
build_nlohmann_json() {
  cmake_lib nlohmann_json "$(unpack nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
}
# Debian's tree makes the single-file amalgamation with the host's configure and tclsh. Locking
# is exclusive by default: the page is the file's only user, and WAL then keeps its index in
# memory rather than in a shared-memory file (the browser's file system shares no memory).
build_sqlite3() {
  local dir
  dir=$(unpack sqlite3)
  local work="$deps/build/sqlite3"
  mkdir -p "$work" "$prefix/include" "$prefix/lib"
  (cd "$work" && "$dir/configure" >configure.log 2>&1 && make sqlite3.c >make.log 2>&1) ||
    { tail -n 30 "$work/make.log" >&2; return 1; }
  emcc -O2 -c "$work/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$work/sqlite3ext.h" "$prefix/include/"
}

libraries=(sdl2 freetype sdl2_ttf sdl2_image sdl2_mixer box2d nlohmann_json sqlite3)
needed=()
for lib in "${libraries[@]}"; do
  [ -f "$deps/stamps/$lib" ] || needed+=("$lib")
done
if [ ${#needed[@]} -gt 0 ]; then
  start=$(seconds)
  if [ "$(ls "$deps/src/"*.dsc 2>/dev/null | wc -l)" -lt ${#sources[@]} ]; then
    echo "web-build: fetching the library sources"
    fetch_sources
  fi
  mkdir -p "$deps/build"
  for lib in "${needed[@]}"; do
    echo "web-build: building $lib"
    lib_start=$(seconds)
    "build_$lib"
    echo "web-build: $lib built in $(elapsed "$lib_start") s"
    touch "$deps/stamps/$lib"
  done
  echo "web-build: libraries built in $(elapsed "$start") s"
else
  echo "web-build: libraries cached in $deps"
fi

# --- the fonts ----------------------------------------------------------------------------
# DejaVu Sans cut to what the game can show: Latin with its accents, punctuation, and every
# other character its content files hold (the screens' "▶"); hinting kept, so texts look as they
# do in the window. A twentieth of the whole font's size.
fonts="$out/fonts"
subset_fonts() {
  local chars
  chars=$(cat "$root"/assets/*/*.txt "$root"/assets/*.txt | /usr/bin/python3 -c '
import sys
found = {c for c in sys.stdin.read() if ord(c) > 0xFF}
print(",".join(["U+0020-007E", "U+00A0-00FF", "U+2010-2027", "U+2030-203A", "U+20AC", "U+2122"]
               + ["U+%04X" % ord(c) for c in sorted(found)]))')
  mkdir -p "$fonts"
  local name
  for name in DejaVuSans DejaVuSans-Bold; do
    /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/dejavu/$name.ttf" \
      --unicodes="$chars" --layout-features='*' --legacy-kern \
      --output-file="$fonts/$name.ttf" 2>"$fonts/$name.log" ||
      { cat "$fonts/$name.log" >&2; return 1; }
  done
}
subset_fonts

# --- the game -----------------------------------------------------------------------------
# Built for size (-Os): the game's own code is a small part of a frame in the page, and the
# smaller wasm comes sooner.
start=$(seconds)
emcmake cmake -S "$root" -B "$out/game" -DCMAKE_BUILD_TYPE=MinSizeRel -DVANTREL_TESTS=OFF \
  -DVANTREL_BENCH=OFF -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DVANTREL_WEB_FONTS="$fonts" ${CI:+-DVANTREL_WERROR=ON} >"$out/game-configure.log" 2>&1 ||
  { tail -n 30 "$out/game-configure.log" >&2; exit 1; }
emmake make -C "$out/game" -j"$jobs" vantrel >"$out/game-build.log" 2>&1 ||
  { grep -E -A5 "error|Error" "$out/game-build.log" | head -n 60 >&2; exit 1; }
rm -rf "$site"
mkdir -p "$site"
cp "$out/game/vantrel.js" "$out/game/vantrel.wasm" "$out/game/vantrel.data" \
  "$root/web/index.html" "$root/web/manifest.webmanifest" "$site/"
"$root/web/icon.sh" "$root/assets" "$site"
# The build's id: what its files hold, so the same build is the same worker.
build_id=$(cat "$site"/* | sha256sum | cut -c1-16)
sed "s/@VANTREL_BUILD@/$build_id/" "$root/web/sw.js" > "$site/sw.js"
echo "web-build: game built in $(elapsed "$start") s (build $build_id)"

total=0
for f in "$site"/*; do
  size=$(gzip -9 -c "$f" | wc -c)
  total=$((total + size))
  printf 'web-build: %-12s %8d bytes, %8d gzipped\n' "$(basename "$f")" "$(stat -c %s "$f")" "$size"
done
printf 'web-build: download %.2f MB gzipped\n' "$(awk -v t="$total" 'BEGIN { print t / 1048576 }')"

if [ -n "$serve" ]; then
  echo "web-build: serving http://127.0.0.1:$port/ (Ctrl-C stops)"
  exec python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port"
fi
