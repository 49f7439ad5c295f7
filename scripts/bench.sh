#!/usr/bin/env bash
# Speed figures on demand, beside bgolly's (not part of the test command): the
# step kernel, lftool step against HashLife, the rate of a run in the program
# and the headless runner, all on a 35% soup under Conway's rule on each
# field's torus, on one core (the last; COLONY_BENCH_CORE chooses another).
# Builds what it needs in build/ and installs golly (for bgolly) when it is
# missing. The README's table of runs is this script's output.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh bench
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
core=${COLONY_BENCH_CORE:-$(( $(nproc) - 1 ))}
taskset -c "$core" python3 scripts/bench.py build
