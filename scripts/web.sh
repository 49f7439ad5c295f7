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

# ---- the libraries, from Debian source
. scripts/lib/debian_sources.bash
if library_cache "${COLONY_WEB_CACHE:-$HOME/.cache/colony-web}" \
     "$(emcc --version | head -1; cat web/deps/CMakeLists.txt web/deps/libraries.cmake)"; then
  echo "web.sh: building the libraries for WebAssembly into $cache"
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
cmake --build build-web -j"$jobs" --target colony web_packed
echo "web.sh: built $root/build-web/colony.html"

if [ "$serve" -eq 1 ]; then
  echo "web.sh: serving build-web/ with its gzipped files (Ctrl+C stops) on"
  exec python3 web/serve.py --port "$port" build-web
fi
