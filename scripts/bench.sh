#!/usr/bin/env bash
# Speed figures on demand, beside bgolly's (not part of the test command): the
# step kernel, the rate of a run in the program, lftool step and the headless
# runner, all on a 35% soup under Conway's rule on each field's torus. Builds
# what it needs in build/ and installs golly (for bgolly) when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh bench
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
python3 scripts/bench.py build
