#!/usr/bin/env bash
# Runs the libFuzzer harnesses side by side, one process each, for the given
# number of seconds: scripts/fuzz.sh SECONDS [HARNESS...] (default: all).
# Each run starts from the kept corpus in fuzz/corpus/<harness>/ and grows a
# working corpus under build-fuzz/fuzz-runs/<harness>/, where the inputs that
# crashed or failed a check are saved too. It goes on past a finding (fork mode),
# so one run can turn up several. Ends with the executions and findings of each.
set -euo pipefail

# All in one function, read whole before it runs: the script may be edited
# while a long run goes on.
main() {
  cd "$(dirname "$0")/.."
  root=$(pwd)

  if [ $# -lt 1 ] || ! [[ $1 =~ ^[0-9]+$ ]]; then
    echo "usage: scripts/fuzz.sh SECONDS [HARNESS...]" >&2
    exit 2
  fi
  seconds=$1
  shift
  mapfile -t all < <(sed -n 's/^FUZZ_HARNESS(\([a-z_0-9]*\),.*/\1/p' fuzz/harnesses.def)
  harnesses=("$@")
  [ ${#harnesses[@]} -eq 0 ] && harnesses=("${all[@]}")

  bash scripts/deps.sh
  build=$root/build-fuzz
  CC=clang CXX=clang++ cmake -S . -B "$build" -DCOLONY_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  targets=()
  for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
  cmake --build "$build" -j"$(nproc)" --target "${targets[@]}"

  # Inputs as large as the largest entry or pattern file each reader can meet.
  max_len() {
    case $1 in
      library|image|picture_set|pointer) echo 70000 ;;
      lzss|music) echo 16384 ;;
      lf_codec|pattern_load|slots) echo 6000 ;;
      palette) echo 2048 ;;
      rle|plaintext) echo 12000 ;;
      *) echo 512 ;;
    esac
  }

  runs=$build/fuzz-runs
  pids=()
  for h in "${harnesses[@]}"; do
    dir=$runs/$h
    mkdir -p "$dir/corpus" "$dir/findings"
    (
      cd "$dir"
      exec nice -n 10 "$build/fuzz_$h" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
        -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -malloc_limit_mb=1024 \
        -max_len="$(max_len "$h")" -artifact_prefix="$dir/findings/" -print_final_stats=1 \
        corpus "$root/fuzz/corpus/$h"
    ) >"$dir/log" 2>&1 &
    pids+=($!)
  done
  # A fuzzer that found something exits non-zero; the table below tells.
  for pid in "${pids[@]}"; do wait "$pid" || true; done

  status=0
  printf '%-12s %14s %8s %9s\n' harness executions corpus findings
  for h in "${harnesses[@]}"; do
    dir=$runs/$h
    execs=$(grep -oE '^#[0-9]+' "$dir/log" | tail -1 | tr -d '#')
    found=$(ls "$dir/findings" | wc -l)
    printf '%-12s %14s %8s %9s\n' "$h" "${execs:-?}" "$(ls "$dir/corpus" | wc -l)" "$found"
    [ -n "$execs" ] && [ "$found" -eq 0 ] || status=1
  done
  [ $status -eq 0 ] || echo "findings or a fuzzer that did not run: see $runs/<harness>/" >&2
  exit $status
}

main "$@"
