#!/usr/bin/env bash
# Mutation check: applies each mutation of a list (scripts/mutations.txt by
# default) to a copy of the tree, one at a time, builds it and runs the suite
# (or the mutation's own ctest regex, or --tests REGEX for all), and prints
# which mutations the suite lets through. A mutation whose regex is BUILD is
# one the build itself must refuse (a compile-time check). Exit status 1 when
# any survived or did not apply. --check only looks whether every mutation
# still changes its file (ctest mutations_apply), so that moved code cannot
# leave a mutation that no longer applies.
#   scripts/mutate.sh [--list FILE] [--tests REGEX] [--only NAME] [--jobs N] [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)
list=scripts/mutations.txt
tests=""
only=""
jobs=6
check=0
while [ $# -gt 0 ]; do
  case "$1" in
    --list) list=$2; shift 2 ;;
    --tests) tests=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --check) check=1; shift ;;
    *) echo "usage: $0 [--list FILE] [--tests REGEX] [--only NAME] [--jobs N] [--check]" >&2; exit 2 ;;
  esac
done

if [ "$check" = 1 ]; then
  missing=0
  while IFS=$'\t' read -r name file expression regex; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    if [ ! -f "$file" ] || sed "$expression" "$file" | cmp -s - "$file"; then
      echo "NOT APPLIED  $name: the expression changes nothing in $file"
      missing=$((missing + 1))
    fi
  done <"$list"
  [ "$missing" -eq 0 ] && echo "every mutation of $list applies"
  exit $((missing > 0 ? 1 : 0))
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The tree as it is, with what git would commit (build folders left out).
git ls-files -z --cached --others --exclude-standard | \
  (cd "$source_dir" && xargs -0 cp --parents -t "$work" 2>/dev/null || true)
cmake -S "$work" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOLONY_WERROR=ON >/dev/null
echo "building the unmutated copy"
cmake --build "$work/build" -j"$jobs" >/dev/null

survivors=0
while IFS=$'\t' read -r name file expression regex; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  [[ -n "$only" && "$name" != "$only" ]] && continue
  target="$work/$file"
  cp "$target" "$work/original"
  sed -i "$expression" "$target"
  if cmp -s "$target" "$work/original"; then
    echo "NOT APPLIED  $name: the expression changes nothing in $file"
    survivors=$((survivors + 1))
    continue
  fi
  if [ "$regex" = BUILD ]; then
    if cmake --build "$work/build" -j"$jobs" >"$work/build.log" 2>&1; then
      echo "SURVIVED     $name (the build took it)"
      survivors=$((survivors + 1))
    else
      echo "killed       $name (the build refused it)"
    fi
  elif ! cmake --build "$work/build" -j"$jobs" >"$work/build.log" 2>&1; then
    echo "NO BUILD     $name (see the expression)"
    survivors=$((survivors + 1))
  else
    pattern=${tests:-$regex}
    if (cd "$work/build" && ctest -j"$jobs" ${pattern:+-R "$pattern"} >"$work/ctest.log" 2>&1); then
      echo "SURVIVED     $name"
      survivors=$((survivors + 1))
    else
      failed=$(grep -c "(Failed)\|(Subprocess aborted)\|(Timeout)\|\*\*\*Exception" "$work/ctest.log" || true)
      echo "killed       $name ($failed tests failed)"
    fi
  fi
  cp "$work/original" "$target"
  touch "$target"
done <"$list"
# The tree back as it was, so that a later run starts from it.
exit $((survivors > 0 ? 1 : 0))
