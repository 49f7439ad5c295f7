#!/usr/bin/env bash
# Builds Colony for 64-bit Windows with Debian's mingw-w64, and writes
# build-win/colony-VERSION-win64.zip: colony.exe (the window program),
# lftool.exe, the two DLLs of AdPlug and libbinio, lib.lib, the sample
# patterns, the licences and README.txt. colony-headless.exe is built beside
# it, for the tests (tests/windows/wine_test.sh runs them under Wine).
#
# The libraries (SDL2, AdPlug, libbinio, zlib, libpng, giflib) are built from
# their Debian source packages once per set of versions, in
# $COLONY_WINDOWS_CACHE (default ~/.cache/colony-windows). lib.lib, the
# samples and the icon come from a native build in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=build-win
for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-windres apt-get dpkg-source python3; do
  command -v "$tool" >/dev/null || { echo "windows.sh: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
done
jobs=${COLONY_JOBS:-$(nproc)}
toolchain=$root/windows/toolchain.cmake

# ---- the libraries, from Debian source
. scripts/lib/debian_sources.bash
if library_cache "${COLONY_WINDOWS_CACHE:-$HOME/.cache/colony-windows}" \
     "$(x86_64-w64-mingw32-g++-posix --version | head -1; cat windows/deps/CMakeLists.txt web/deps/libraries.cmake)"; then
  echo "windows.sh: building the libraries for Windows into $cache"
  # SDL2 with its own build, static; the others as the web page builds them.
  cmake -S "$(folder 'libsdl2-*')" -B "$cache/build-sdl" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$cache/prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF >"$cache/configure.log"
  cmake --build "$cache/build-sdl" -j"$jobs" >"$cache/build.log" || { tail -30 "$cache/build.log" >&2; exit 1; }
  cmake --install "$cache/build-sdl" >/dev/null
  cmake -S windows/deps -B "$cache/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$cache/prefix" \
    -DBINIO_SOURCE="$(folder 'libbinio-*')" -DADPLUG_SOURCE="$(folder 'adplug-*')" \
    -DZLIB_SOURCE="$(folder 'zlib-*')" -DPNG_SOURCE="$(folder 'libpng1.6-*')" \
    -DGIF_SOURCE="$(folder 'giflib-*')" >>"$cache/configure.log"
  cmake --build "$cache/build" -j"$jobs" >>"$cache/build.log" || { tail -30 "$cache/build.log" >&2; exit 1; }
  cmake --install "$cache/build" >/dev/null
  # Each library's copyright file as Debian has it, and libpng's licence.
  mkdir -p "$cache/prefix/licences"
  for pair in SDL2=libsdl2 AdPlug=adplug libbinio=libbinio zlib=zlib libpng=libpng1.6 giflib=giflib; do
    cp "$(folder "${pair#*=}-*")/debian/copyright" "$cache/prefix/licences/${pair%%=*}.txt"
  done
  cat "$(folder 'libpng1.6-*')/LICENSE" >>"$cache/prefix/licences/libpng.txt"
  rm -rf "$cache/src" "$cache/build" "$cache/build-sdl"
  touch "$cache/done"
fi
prefix=$cache/prefix

# ---- lib.lib, the samples and the icon, made by the native tools
cmake -S . -B build >/dev/null
cmake --build build -j"$jobs" --target library patterns lftool mklib >/dev/null
mkdir -p "$out/icon"
for size in 32 48 256; do
  build/mklib --icon "$out/icon/$size.png" --icon-size "$size" >/dev/null
done
python3 windows/make_ico.py "$out/icon/colony.ico" "$out"/icon/{32,48,256}.png

# ---- the programs
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
# A build folder that found the libraries of another cache folder looks afresh.
[ "$(cat "$out/libraries.txt" 2>/dev/null)" = "$prefix" ] || rm -f "$out/CMakeCache.txt"
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DCOLONY_WERROR=ON -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCOLONY_WINDOWS_ICON="$root/$out/icon/colony.ico" >/dev/null
echo "$prefix" >"$out/libraries.txt"
cmake --build "$out" -j"$jobs" --target colony colony-headless lftool

# ---- the zip, the same bytes for the same commit
version=$(sed -n 's/^project(colony VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=colony-$version-win64
stage=$out/$name
rm -rf "$stage" "$out/$name.zip"
mkdir -p "$stage/patterns" "$stage/licences"
cp "$out/colony.exe" "$out/lftool.exe" "$prefix"/bin/*.dll build/lib.lib "$stage/"
cp build/patterns/*.lf "$stage/patterns/"
cp "$prefix"/licences/*.txt "$stage/licences/"
# The licence of the two DLLs in full (their copyright files only name it).
cp /usr/share/common-licenses/LGPL-2.1 "$stage/licences/LGPL-2.1.txt"
cp LICENSE "$stage/LICENSE.txt"
sed "s/@VERSION@/$version/" windows/README.txt >"$stage/README.txt"
x86_64-w64-mingw32-strip "$stage"/*.exe "$stage"/*.dll
# Windows's own programs read text files with CR LF line ends.
for f in "$stage"/*.txt "$stage"/licences/*.txt; do sed -i 's/\r*$/\r/' "$f"; done
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
(cd "$out" && find "$name" -type f | LC_ALL=C sort >files.txt &&
  cmake -E tar cf "$name.zip" --format=zip --mtime="$(date -u -d "@$epoch" "+%Y-%m-%d %H:%M:%S UTC")" \
    --files-from=files.txt)
echo "windows.sh: built $root/$out/$name.zip"
