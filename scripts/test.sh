#!/usr/bin/env bash
# Builds Colony and runs every test: the whole suite on a normal build, then the
# unit tests and the end-to-end scripts once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOLONY_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCOLONY_SANITIZE=ON -DCOLONY_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The package's test builds a package tree of its own without the sanitizers:
# once, above, is enough. The window's programs are checked for every memory
# error but leaks: the X and D-Bus libraries that SDL loads and unloads keep
# memory to the end.
(cd build-asan && ctest --output-on-failure -j"$jobs" -L "unit|e2e" -E "^e2e_(package_deb|window_xvfb|life_clipboard_xvfb)$")
(cd build-asan && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 ctest --output-on-failure -R "^e2e_(window_xvfb|life_clipboard_xvfb)$")

# The web page: built with Emscripten and driven in headless Chromium; the
# step's differential tests on its WebAssembly SIMD kernel, under node.
COLONY_JOBS=$jobs bash scripts/web.sh
# Emscripten's optimizer finds Debian's acorn there, as in scripts/web.sh.
NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} cmake --build build-web -j"$jobs" --target wasm_step_test
node build-web/wasm_step_test.js
bash tests/web/page_test.sh build build-web

# The Windows zip: cross-compiled with mingw-w64, its programs run under Wine.
COLONY_JOBS=$jobs bash scripts/windows.sh
bash tests/windows/wine_test.sh build build-win
