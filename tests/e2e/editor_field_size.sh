#!/usr/bin/env bash
# The field sizes: large to medium and medium to small at once, the placements
# of a smaller window moved and confirmed or cancelled, clear emptying only the
# active window, and the grid outside the window kept for the larger fields.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
require_program "$program"

large="click $LARGE_BUTTON"; medium="click $MEDIUM_BUTTON"; small="click $SMALL_BUTTON"; clear="click $CLEAR_BUTTON"
confirm() { echo "down"; echo "up"; }
{
  echo "wait 2500"
  cell 2 2
  echo "$medium"; echo "wait 500"; echo "dump medium.json"
  echo "$small"; echo "wait 500"; echo "dump small.json"
  echo "click 206 161"                            # small cell (200, 150)
  echo "click 46 31"                              # small cell (40, 20)
  # Medium from small: two words right, three rows down and a diagonal that
  # moves one word left only; confirmed.
  echo "$medium"; echo "wait 200"
  echo "move 110 100"; echo "move 120 100"; echo "move 100 110"; echo "move 100 130"; echo "move 90 90"
  echo "move 100 120"; echo "wait 100"
  echo "shot placing.png"
  confirm; echo "wait 500"; echo "dump medium_placed.json"
  # Large from medium: one word right, one row down, cancelled with a right click.
  echo "$large"; echo "wait 200"
  echo "move 110 100"; echo "move 100 110"; echo "click 100 100 right"; echo "wait 500"
  echo "dump large_cancelled.json"
  # Large from medium again, one row down, confirmed.
  echo "$large"; echo "wait 200"
  echo "move 100 110"; confirm; echo "wait 500"; echo "dump large_placed.json"
  echo "$large"; echo "wait 500"; echo "dump large_again.json"
  # The same size again changed nothing: the mouse still edits, the run button still stops a run.
  echo "click 51 51"; echo "wait 200"; echo "dump large_edit.json"
  echo "click $RUN_BUTTON"; echo "wait 600"; echo "dump large_running.json"; echo "click $RUN_BUTTON"; echo "wait 300"
  echo "dump large_stopped.json"
  echo "click 51 51"; echo "wait 200"
  # Small, then medium cancelled: small stays.
  echo "$small"; echo "wait 500"; echo "dump small_again.json"
  echo "$medium"; echo "wait 200"; echo "click 100 100 right"; echo "wait 500"
  echo "move 300 100"; echo "shot medium_cancelled.png"; echo "dump medium_cancelled.json"
  # Medium at the grid's corner, clear it, and small shows what lay outside.
  echo "$medium"; echo "wait 200"; confirm; echo "wait 500"
  echo "$clear"; echo "wait 500"; echo "dump cleared.json"
  echo "$small"; echo "wait 500"; echo "dump small_after_clear.json"
  quit_unsaved
} >sizes.txt
timeout 120 "$program" --script sizes.txt --max-seconds 120 -- x >out.txt 2>err.txt
status=$?

python3 - "$status" <<'PY'
import sys
from e2e_tools import Shot, check, dump, finish, live_cells

check(int(sys.argv[1]) == 1, "ends with status 1")

def shape(name, size, words, rows, col, row):
    s = dump(name)
    got = (s["fieldSize"], s["fieldWords"], s["fieldRows"], s["fieldOriginCol"], s["fieldOriginRow"])
    check(got == (size, words, rows, col, row), "%s: size, words, rows, origin %r" % (name, got))
    check(len(s["cells"]) == rows and all(len(r) == 16 * words for r in s["cells"]),
          name + ": the dump shows the active window")
    check(s["editEnabled"] == 1, name + ": editing is on again")
    return s

m = shape("medium.json", 1, 8, 81, 0, 0)
check(live_cells(m) == {(2, 2)}, "medium from large at once, the cell at its place: %r" % live_cells(m))
s = shape("small.json", 2, 16, 162, 0, 0)
check(live_cells(s) == {(2, 2)}, "small from medium at once")

mp = shape("medium_placed.json", 1, 8, 81, 1, 3)
check(live_cells(mp) == {(40 - 16, 20 - 3)}, "the placed medium window: %r" % live_cells(mp))
placing = Shot("placing.png")
# The outline, XORed with colour 255 on the black field, stands 16 pixels right and 3 down.
check(placing.pixel(6 + 16, 80) != (0, 0, 0) and placing.pixel(6, 80) == (0, 0, 0),
      "the outline shows where the window goes")

lc = shape("large_cancelled.json", 1, 8, 81, 1, 3)
check(live_cells(lc) == live_cells(mp), "a cancelled placement keeps the medium field")
lp = shape("large_placed.json", 0, 4, 40, 1, 4)
check(live_cells(lp) == {(24, 16)}, "the large window one row further down: %r" % live_cells(lp))
shape("large_again.json", 0, 4, 40, 1, 4)
check(live_cells(dump("large_edit.json")) == {(24, 16), (11, 10)}, "after it the mouse still edits")
check(dump("large_running.json")["runStopRequested"] == 0, "the run button starts a run")
check(dump("large_stopped.json")["runStopRequested"] == 1, "and stops it")

sa = shape("small_again.json", 2, 16, 162, 0, 0)
check(live_cells(sa) == {(2, 2), (200, 150), (40, 20)}, "small shows the whole grid: %r" % live_cells(sa))
mc = shape("medium_cancelled.json", 2, 16, 162, 0, 0)
check(live_cells(mc) == live_cells(sa), "medium cancelled from small keeps small")
shot = Shot("medium_cancelled.png")
check(shot.pixel(206, 161) != (0, 0, 0) and shot.pixel(46, 31) != (0, 0, 0),
      "and the field is drawn again in full")

cl = shape("cleared.json", 1, 8, 81, 0, 0)
check(not live_cells(cl), "clear empties the medium window")
check(cl["patternModified"] == 1, "clear leaves patternModified as it was")
sc = shape("small_after_clear.json", 2, 16, 162, 0, 0)
check(live_cells(sc) == {(200, 150)}, "cells outside the cleared window stay: %r" % live_cells(sc))
finish()
PY
