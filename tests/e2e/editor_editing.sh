#!/usr/bin/env bash
# Editing in the editor: Conway's rule set by clicking the rule panel, a glider
# drawn with clicks and a line with a drag; runs stopped with a click on the
# run button and with a right click, the field put back each time, then kept
# after F7; F8 switches idling on a stable field.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
require_program "$program"

{
  echo "wait 2500"
  echo "dump start.json"
  echo "shot start.png"
  conway_rule
  echo "wait 100"
  echo "dump rule.json"
  echo "shot rule.png"
  # A glider near the top-left, moving down and right.
  cell 21 10; cell 22 11; cell 20 12; cell 21 12; cell 22 12
  # A line on row 30 from x 30 to x 70: cells 6 to 16.
  echo "drag 30 $((FIELD_Y1 + LARGE_CELL_PIXELS * 30 + 1)) 70 $((FIELD_Y1 + LARGE_CELL_PIXELS * 30 + 1))"
  echo "move 150 60"
  echo "wait 200"
  echo "dump drawn.json"
  # Run, stop with a click on the run button.
  echo "click $RUN_BUTTON"
  echo "wait 1500"
  echo "dump running.json"
  echo "click $RUN_BUTTON"
  echo "wait 500"
  echo "dump stopped_click.json"
  # Run, stop with a right click.
  echo "click $RUN_BUTTON"
  echo "wait 1500"
  echo "click 150 100 right"
  echo "wait 500"
  echo "dump stopped_right.json"
  # F7: the last generation stays.
  echo "key F7"
  echo "click $RUN_BUTTON"
  echo "wait 1500"
  echo "click 150 100 right"
  echo "wait 500"
  echo "dump kept.json"
  echo "key F7"
  echo "key F8"
  echo "wait 100"
  echo "dump f8.json"
  echo "key F8"
  echo "wait 100"
  echo "dump f8_again.json"
  quit_unsaved
} >edit.txt

timeout 120 "$program" --script edit.txt --max-seconds 120 -- x >out.txt 2>err.txt
status=$?

python3 - "$status" <<'PY'
import sys
from e2e_tools import check, dump, finish, live_cells

status = int(sys.argv[1])
check(status == 1, "F10 ends with status 1, got %d" % status)

start = dump("start.json")
expected_start = {
    "fieldSize": 0, "fieldWords": 4, "fieldRows": 40, "fieldOriginCol": 0, "fieldOriginRow": 0,
    "editEnabled": 1, "runStopRequested": 1, "speedLevel": 0, "colourCycling": 1, "colourStep": 1,
    "colourScheme": 11, "paletteRotation": 0, "restoreAfterRun": 1, "idleWhenStable": 1,
    "stableState": 0, "backStepCount": 0, "patternUnlocked": 1, "patternModified": 0,
    "currentMusic": 2, "musicEnabled": 1, "currentFileName": "",
}
for name, value in expected_start.items():
    check(start[name] == value, "start: %s is %r, not %r" % (name, start[name], value))
check(start["neighbourFlags"] == [0] * 8 and start["birthFlags"] == [0] * 9
      and start["survivalFlags"] == [0] * 9, "start: the rule is empty")
check(start["patternDescription"] == ["", "", "", ""], "start: no description")
check(len(start["cells"]) == 40 and all(len(r) == 64 for r in start["cells"]), "start: 40 rows of 64 cells")
check(not live_cells(start), "start: the field is empty")

rule = dump("rule.json")
check(rule["neighbourFlags"] == [1] * 8, "every neighbour counts: %r" % rule["neighbourFlags"])
check(rule["birthFlags"] == [0, 0, 0, 1, 0, 0, 0, 0, 0], "born on 3: %r" % rule["birthFlags"])
check(rule["survivalFlags"] == [0, 0, 1, 1, 0, 0, 0, 0, 0], "survives on 2 and 3: %r" % rule["survivalFlags"])
check(rule["patternModified"] == 1, "a rule change marks the pattern modified")
check(rule["stableState"] == 2, "a rule toggle wakes the run loop's idling")

drawn = dump("drawn.json")
glider = {(21, 10), (22, 11), (20, 12), (21, 12), (22, 12)}
line = {(c, 30) for c in range(6, 17)}
check(live_cells(drawn) == glider | line,
      "glider and line: extra %r, missing %r" % (sorted(live_cells(drawn) - glider - line),
                                                sorted((glider | line) - live_cells(drawn))))

running = dump("running.json")
check(running["runStopRequested"] == 0, "the run is in progress")
check(running["currentMusic"] == 3, "large cells run with the large run piece")
check(live_cells(running) != live_cells(drawn), "the run changes the field")

for name in ("stopped_click.json", "stopped_right.json"):
    s = dump(name)
    check(s["runStopRequested"] == 1, name + ": the run ended")
    check(live_cells(s) == live_cells(drawn), name + ": the field is back as it was before the run")
    check(s["currentMusic"] == 2, name + ": the mood piece again")

kept = dump("kept.json")
check(kept["restoreAfterRun"] == 0, "F7 switched restoring off")
check(kept["runStopRequested"] == 1, "the third run ended")
check(live_cells(kept) != live_cells(drawn), "with F7 the last generation stays")
# The glider went on gliding: still five cells somewhere, the line became a blinker pattern.
check(len(live_cells(kept)) > 0, "cells remain after the kept run")

check(dump("f8.json")["idleWhenStable"] == 0, "F8 switched idling off")
check(dump("f8_again.json")["idleWhenStable"] == 1, "a second F8 switched it on again")
check(dump("f8.json")["restoreAfterRun"] == 1, "the second F7 switched restoring on again")
finish()
PY
