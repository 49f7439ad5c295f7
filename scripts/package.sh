#!/usr/bin/env bash
# Builds the Debian package colony_VERSION_amd64.deb into build-deb/ (or the
# folder given): a build of its own with the prefix /usr and Debian's
# compiler and linker flags, only the targets that the package holds (CPack
# would build every target, the tests too, before it installs), then CPack.
# Prints the package's path, and nothing else, on stdout:
#   sudo apt install "$(scripts/package.sh)"
# Two runs from the same commit give the same package byte for byte, in any
# folder: every time stamp is the commit's (SOURCE_DATE_EPOCH), and the build
# folder's name reaches no program (its debug paths and so its build id).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-deb}
mkdir -p "$out"
out=$(cd "$out" && pwd)
[ "${COLONY_SKIP_DEPS:-}" = 1 ] || bash scripts/deps.sh >&2

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || dpkg-parsechangelog -l packaging/changelog -S Timestamp)
fi
export SOURCE_DATE_EPOCH
# dpkg-buildflags maps this folder to "."; the build folder, wherever it is,
# becomes "build" (the later map wins).
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) -ffile-prefix-map=$out=build" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
cmake --build "$out" -j"${JOBS:-$(nproc)}" --target colony lftool library patterns icons >&2
rm -f "$out"/colony_*.deb
(cd "$out" && cpack -G DEB >cpack.log 2>&1) || { cat "$out/cpack.log" >&2; exit 1; }
ls "$out"/colony_*_amd64.deb
