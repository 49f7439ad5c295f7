#!/usr/bin/env bash
# Makes the README's pictures on the headless program: the title sequence
# (docs/title.png), the Gosper gun loaded through the file selector and
# running (docs/editor.png) and the about screen (docs/about.png), each
# 320x200 frame scaled 2x without smoothing; and the icon (docs/icon.png).
# The same build gives the same pictures on every run. Usage:
#   scripts/screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build}
bash scripts/deps.sh
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j"$(nproc)" --target colony-headless library patterns icons layout_points_files >/dev/null
build=$(cd "$build" && pwd)
# The places to click (FILE_BUTTON, FILE_ROW[0], ...), from src/gfx/layout.h.
# shellcheck source=/dev/null
source "$build/layout.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$build/lib.lib" .
# Only the one pattern, so that it is the first row of the file list.
cp "$build/patterns/GOSPER.lf" .

# shoot NAME ARGS...: runs the script NAME.txt, keeps its shot NAME.png.
shoot() {
  local name=$1
  shift
  "$build/colony-headless" --script "$name.txt" --max-seconds 120 -- "$@" >/dev/null 2>"$name.err" || true
  [ -s "$name.png" ] || { cat "$name.err" >&2; echo "screenshots: no $name.png" >&2; exit 1; }
  # No smoothing, and no time stamps, so that an unchanged picture gives the same file.
  convert "$name.png" -filter point -resize 200% -strip \
    -define png:exclude-chunks=date,time "$root/docs/$name.png"
  echo "docs/$name.png"
}

mkdir -p "$root/docs"

# The title: the word has slid in and the six letters have grown.
cat >title.txt <<'EOF'
wait 19500
shot title.png
key F10
EOF
shoot title

# The editor: FILE, the first row twice (a second click loads it), a click
# away the description window, then RUN; the shot while the gun fires.
cat >editor.txt <<EOF
wait 2500
click $FILE_BUTTON
wait 500
click ${FILE_ROW[0]}
wait 200
click ${FILE_ROW[0]}
wait 1500
click 150 100
wait 500
click $RUN_BUTTON
wait 20000
move 230 150
wait 300
shot editor.png
key F10
EOF
shoot editor x

# The about screen, slid in over the editor.
cat >about.txt <<'EOF'
wait 2500
key F1
wait 3000
shot about.png
key F10
EOF
shoot about x

cp "$build/icons/128x128/colony.png" "$root/docs/icon.png"
echo "docs/icon.png"
