#!/usr/bin/env bash
# Builds Colony as a web page: build-web/colony.html with its .js, .wasm and
# .data, which work from any static file server. With --serve, also serves the
# page on 127.0.0.1 and prints its address.
#
# The libraries (SDL2, AdPlug, libbinio, zlib, libpng, giflib) are built for
# WebAssembly from their Debian source packages once per set of versions, in
# $COLONY_WEB_CACHE (default ~/.cache/colony-web). lib.lib and the sample
# patterns come from a native build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve=0
port=${COLONY_WEB_PORT:-8080}
for arg in "$@"; do
  case $arg in
    --serve) serve=1 ;;
    --port=*) port=${arg#--port=} ;;
    *) echo "usage: scripts/web.sh [--serve] [--port=N]" >&2; exit 2 ;;
  esac
done

for tool in emcc emcmake apt-get dpkg-source; do
  command -v "$tool" >/dev/null || { echo "web.sh: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
# Debian's Emscripten finds its JavaScript parser among the system's Node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=${COLONY_JOBS:-$(nproc)}
sudo=""
[ "$(id -u)" -ne 0 ] && sudo=sudo

# ---- the libraries, from Debian source
sources=(libsdl2 libbinio adplug zlib libpng1.6 giflib)
# The versions apt would fetch; when apt knows no source packages yet, a
# deb-src line for the system's release is added.
source_uris() { apt-get source --print-uris -qq "${sources[@]}" 2>/dev/null | grep -o "'[^']*\.dsc'" | tr -d "'"; }
uris=$(source_uris || true)
if [ "$(printf '%s\n' "$uris" | grep -c '\.dsc$')" -ne ${#sources[@]} ]; then
  . /etc/os-release
  echo "deb-src http://deb.debian.org/debian $VERSION_CODENAME main" |
    $sudo tee /etc/apt/sources.list.d/colony-src.list >/dev/null
  $sudo apt-get update -qq
  uris=$(source_uris)
fi
key=$( { printf '%s\n' "$uris" | sed 's|.*/||'; emcc --version | head -1; cat web/deps/CMakeLists.txt; } |
       sha256sum | cut -c1-16)
cache=${COLONY_WEB_CACHE:-$HOME/.cache/colony-web}/$key
if [ ! -e "$cache/done" ]; then
  echo "web.sh: building the libraries for WebAssembly into $cache"
  rm -rf "$cache"
  mkdir -p "$cache/src"
  (cd "$cache/src" && apt-get source -qq "${sources[@]}" >../fetch.log 2>&1) ||
    { cat "$cache/fetch.log" >&2; exit 1; }
  folder() { find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }
  emcmake cmake -S web/deps -B "$cache/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$cache/prefix" \
    -DSDL2_SOURCE="$(folder 'libsdl2-*')" -DBINIO_SOURCE="$(folder 'libbinio-*')" \
    -DADPLUG_SOURCE="$(folder 'adplug-*')" -DZLIB_SOURCE="$(folder 'zlib-*')" \
    -DPNG_SOURCE="$(folder 'libpng1.6-*')" -DGIF_SOURCE="$(folder 'giflib-*')" >"$cache/configure.log"
  cmake --build "$cache/build" -j"$jobs" >"$cache/build.log" ||
    { tail -30 "$cache/build.log" >&2; exit 1; }
  cmake --install "$cache/build" >/dev/null
  rm -rf "$cache/src" "$cache/build"
  touch "$cache/done"
fi
prefix=$cache/prefix

# ---- lib.lib and the samples, made by the native tools
cmake -S . -B build >/dev/null
cmake --build build -j"$jobs" --target library patterns icons >/dev/null

# ---- the program
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
emcmake cmake -S . -B build-web -DCOLONY_WEB=ON -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="-include $root/web/compat/bit_cast.h" \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_FIND_ROOT_PATH="$prefix" -DCOLONY_WEB_DATA="$root/build" >/dev/null
cmake --build build-web -j"$jobs" --target colony
echo "web.sh: built $root/build-web/colony.html"

if [ "$serve" -eq 1 ]; then
  echo "web.sh: serving on http://127.0.0.1:$port/colony.html (Ctrl+C stops)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web
fi
