# Sourced by the end-to-end scripts (ctest runs only the *.sh files beside it)
# and by scripts/measure-idle.sh: the build and source folders, a work folder
# of the script's own that goes on exit with what the script started, the ways
# a script fails and skips, the lines of runner scripts that click the editor,
# and the virtual X server with the program's window on it.

e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# e2e_begin BUILD [SOURCE]: $build and $source as full paths (the source
# folder is the one holding this file when none is given), $program the
# headless program, e2e_tools importable, and the work folder $work as the
# current folder; the same for python in E2E_PROGRAM, E2E_SOURCE and
# E2E_LIBRARY. On exit the program whose id is in $program_pid and the X
# server are ended, then the work folder goes.
#
# The places to click come from src/gfx/layout.h through the build's
# layout.bash: RUN_BUTTON, FILE_BUTTON, SAVE_CHANGES_NO, ... each "X Y" for a
# runner line "click $RUN_BUTTON", and lists of them such as FILE_ROW[N] and
# NEIGHBOUR_TOGGLE[K]; python reads the same from layout.json (clicks.py).
e2e_begin() {
  build=$(cd "$1" && pwd)
  source=$(cd "${2:-$e2e_dir/../..}" && pwd)
  program="$build/colony-headless"
  # shellcheck source=/dev/null
  source "$build/layout.bash"
  export PYTHONPATH="$e2e_dir" E2E_LAYOUT="$build/layout.json"
  export E2E_PROGRAM="$program" E2E_SOURCE="$source" E2E_LIBRARY="$build/lib.lib"
  program_pid=""
  xvfb_pid=""
  work=$(mktemp -d)
  trap e2e_end EXIT
  cd "$work" || exit 1
}

e2e_end() {
  local pid
  for pid in "$program_pid" "$xvfb_pid"; do
    [ -n "$pid" ] || continue
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}

failures=0
# fail MESSAGE: a failed check; the script goes on so that one run reports them
# all, and e2e_finish ends it with status 1.
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# die MESSAGE: a failure after which the script cannot go on.
die() { echo "FAIL: $*" >&2; exit 1; }
# skip MESSAGE: the machine lacks something the check needs (a tool, an X
# server); ctest reports the script as skipped (status 77). Never for missing
# behaviour or for anything the build makes.
skip() { echo "SKIP: $*"; exit 77; }
# require_program PATH: the script needs the built program.
require_program() { [ -x "$1" ] || die "missing $1"; }
# need_headless_archive: the headless program and its lib.lib, which every
# build makes, and python3 to read what they leave; the archive is copied into
# the work folder.
need_headless_archive() {
  [[ -x $program ]] || die "$program is not built"
  [[ -f $build/lib.lib ]] || die "$build/lib.lib is not built"
  command -v python3 >/dev/null || skip "python3 is needed to read the shots and the recording"
  cp "$build/lib.lib" lib.lib
}

# private_tmpdir: TMPDIR in the work folder, so that the program's step folder
# and temporary files go with it.
private_tmpdir() {
  export TMPDIR="$work/tmp"
  mkdir -p "$TMPDIR"
}

# gosper_gun_rle [COMMENT...]: Gosper's glider gun as an RLE file under
# Conway's rule, named by its #N line and commented by the lines given.
gosper_gun_rle() {
  echo "#N Gosper glider gun"
  local line
  for line in "$@"; do echo "$line"; done
  cat <<'RLE'
x = 36, y = 9, rule = B3/S23
24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4b
obo$10bo5bo7bo$11bo3bo$12b2o!
RLE
}

# replicator_rle COMMENT: HighLife's replicator (B36/S23) as an RLE file.
replicator_rle() {
  printf '#N Replicator\n#C %s\nx = 5, y = 5, rule = B36/S23\n2b3o$bo2bo$o3bo$o2bo$3o!\n' "$1"
}

# e2e_finish WHAT: status 1 after any failed check, otherwise a line that says so.
e2e_finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "$1: all checks passed"
}

# look COMMAND ARGS...: e2e_tools's answers about shots, dumps and recordings.
look() { python3 -m e2e_tools "$@"; }
field() { look field "$1" "$2"; }
# expect_field DUMP KEY VALUE WHEN: a value of a state dump, or the script ends.
expect_field() {
  local got
  got=$(field "$1" "$2")
  [[ $got == "$3" ]] || die "$4: $2 is $got, expected $3"
}

# run_headless NAME SECONDS PROGRAM_ARGS...: the headless program on the
# runner script NAME.txt for at most SECONDS of virtual time, recording
# NAME.wav; it must end by itself with status 1.
run_headless() {
  local name=$1 seconds=$2 status=0
  shift 2
  "$program" --script "$name.txt" --wav "$name.wav" --max-seconds "$seconds" -- "$@" \
    >"$name.out" 2>"$name.err" || status=$?
  [[ $status == 1 ]] || { cat "$name.err" >&2; die "$name: the program ended with status $status, not 1"; }
}

# Runner script lines for the editor screen. cell COLUMN ROW: a click on a
# large cell (4x4 pixels each from the field's corner); row N: on row N of the
# file list; slot N: on slot N of the slot screen (four to a column).
cell() {
  echo "click $((FIELD_X1 + LARGE_CELL_PIXELS * $1 + 1)) $((FIELD_Y1 + LARGE_CELL_PIXELS * $2 + 1))"
}
row() { echo "click ${FILE_ROW[$1]}"; }
slot() { echo "click ${SLOT[$1]}"; }
# quit_unsaved: F10, then "no" should the program ask to save the changes
# first (it asks only when the pattern was changed since its last load or save).
quit_unsaved() { echo "key F10"; echo "wait 300"; echo "click $SAVE_CHANGES_NO"; echo "wait 300"; }
# named_places: runner lines from standard input with the name of each place
# (RUN_BUTTON, ...) put as its "X Y", for runner scripts kept in files.
named_places() {
  local name args=()
  for name in $LAYOUT_POINTS; do args+=(-e "s/\\<$name\\>/${!name}/g"); done
  sed "${args[@]}"
}
# conway_rule: Conway's rule on the rule panel: the eight neighbour toggles,
# then birth digit 3 and survival digits 2 and 3.
conway_rule() {
  local k
  for k in 0 1 2 3 4 5 6 7; do echo "click ${NEIGHBOUR_TOGGLE[k]}"; done
  echo "click ${BIRTH_DIGIT[3]}"
  echo "click ${SURVIVAL_DIGIT[2]}"
  echo "click ${SURVIVAL_DIGIT[3]}"
}

# wait_for_file PATH [TENTHS]: true once the file has something in it, false
# when it did not within TENTHS tenths of a second (60 s: a loaded machine
# running the whole suite at once can be slow to start a window).
wait_for_file() {
  local _
  for _ in $(seq "${2:-600}"); do [ -s "$1" ] && return 0; sleep 0.1; done
  return 1
}

# start_xvfb: a virtual X server with a display of its own, numbered by the
# server, in $DISPLAY; false when it did not start (its words in $work/xvfb.log).
# -noreset: a server resets when its last client leaves, and a program that
# connects during the reset (right after an xdotool search, say) is refused.
start_xvfb() {
  Xvfb -noreset -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  wait_for_file "$work/display" || return 1
  export DISPLAY=":$(head -1 "$work/display")"
}

# find_window: the program's window within 60 s: its id in $win, its size in
# $WIDTH and $HEIGHT, the whole-number scale of the frame in $scale; false
# when none showed, at once when the program in $program_pid has ended
# ($no_window says which).
find_window() {
  local _
  win="" no_window="none showed in 60 s"
  for _ in $(seq 600); do
    # By its class: the title is the program's status line.
    win=$(xdotool search --onlyvisible --classname '^colony' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    if [ -n "${program_pid:-}" ] && ! kill -0 "$program_pid" 2>/dev/null; then
      no_window="the program ended"
      return 1
    fi
    sleep 0.1
  done
  [ -n "$win" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$win")"
  scale=$((WIDTH / 320))
}

focus_window() { xdotool windowfocus --sync "$win" 2>/dev/null || xdotool windowfocus "$win"; }

# shoot_until_editor FOLDER REFERENCE: screenshots (F12, which the window
# writes into FOLDER) with the pointer at (100, 80), as the headless reference
# has it, until one equals REFERENCE: at most 20. That shot in $shown (empty
# when none did), the last count of differing pixels in $differ.
shoot_until_editor() {
  local n shot
  shown="" differ=""
  for n in $(seq 0 19); do
    xdotool mousemove --window "$win" $((101 * scale)) $((81 * scale))
    xdotool mousemove --window "$win" $((100 * scale + scale / 2)) $((80 * scale + scale / 2))
    xdotool key --window "$win" F12
    shot=$(printf '%s/colony-%03d.png' "$1" "$n")
    wait_for_file "$shot" 300 || break
    differ=$(compare -metric AE "$shot" "$2" null: 2>&1)
    [ "$differ" = "0" ] && { shown=$shot; break; }
    sleep 0.5
  done
}
