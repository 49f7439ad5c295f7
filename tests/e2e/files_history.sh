#!/usr/bin/env bash
# Single steps and the back-step history: 100 steps of a glider, then 99 back
# steps that reach the starting field through the states before the 99th to
# the 1st step, and one more that does nothing; a load empties the history.
# The step files never touch the user's "step0": they live in a folder of the
# program's own under TMPDIR, which is gone after F10 and after a run cut off
# by its time limit. With no such folder possible every step says DISK
# PROBLEM and is not recorded, so the back step has nothing to go back to and
# the program goes on.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
require_program "$program"
mkdir tmp
export TMPDIR="$work/tmp"

printf 'the user\047s own step0\n' >step0
printf 'and step1\n' >step1
python3 -c "
from e2e_tools import lf_bytes, write
write('OTHER.lf', lf_bytes(0, cells={(30, 30)}))
"

step="click $STEP_BUTTON"
back="click $BACKSTEP_BUTTON"

{
  echo "wait 2500"
  conway_rule
  cell 1 0; cell 2 1; cell 0 2; cell 1 2; cell 2 2
  echo "move 150 60"; echo "wait 100"
  echo "dump s0.json"
  for i in $(seq 1 100); do echo "$step"; echo "wait 150"; echo "dump s$i.json"; done
  for j in $(seq 1 100); do echo "$back"; echo "wait 150"; echo "dump b$j.json"; done
  echo "$step"; echo "wait 150"; echo "$step"; echo "wait 150"
  echo "dump before_load.json"
  echo "click $FILE_BUTTON"; echo "wait 500"
  echo "click $SAVE_CHANGES_NO"; echo "wait 500"
  row 0; echo "wait 500"                   # OTHER, highlighted already
  echo "dump loaded.json"
  echo "$back"; echo "wait 300"
  echo "dump back_after_load.json"
  echo "key F10"
} >history.txt
timeout 300 "$program" --script history.txt --max-seconds 300 -- x >history_out.txt 2>history_err.txt
history_status=$?
ls -A tmp >tmp_after_f10.txt

# A run cut off by its time limit in the middle of its history.
{ echo "wait 2500"; for i in 1 2 3; do echo "$step"; echo "wait 150"; done; echo "wait 5000"; } >cut.txt
timeout 60 "$program" --script cut.txt --max-seconds 4 -- x >/dev/null 2>cut_err.txt
cut_status=$?
ls -A tmp >tmp_after_cut.txt

# No folder can be made where TMPDIR points: each step says DISK PROBLEM, goes
# on and is not recorded; the back step then does nothing.
{
  echo "wait 2500"
  echo "$step"; echo "wait 500"
  echo "move 150 60"; echo "shot no_folder.png"
  echo "click 150 60"; echo "wait 300"
  echo "dump after_failed_step.json"
  echo "$back"; echo "wait 500"
  echo "dump after_back.json"
  echo "key F10"
} >nofolder.txt
TMPDIR=/proc timeout 60 "$program" --script nofolder.txt --max-seconds 60 -- x >nofolder_out.txt 2>nofolder_err.txt
nofolder_status=$?

ls -A >cwd_after.txt

python3 - "$history_status" "$cut_status" "$nofolder_status" <<'PY'
import sys
from e2e_tools import Shot, check, dump, finish, live_cells

history_status, cut_status, nofolder_status = map(int, sys.argv[1:])
check(history_status == 1, "F10 ends with status 1, got %d" % history_status)
s = [dump("s%d.json" % i) for i in range(101)]
b = [None] + [dump("b%d.json" % j) for j in range(1, 101)]
check(len(live_cells(s[0])) == 5 and live_cells(s[1]) != live_cells(s[0]), "each step changes the glider")
check(live_cells(s[4]) == {(c + 1, r + 1) for c, r in live_cells(s[0])}, "and moves one cell in four steps")
check([x["backStepCount"] for x in s] == list(range(100)) + [99], "the count rises to 99 and stays")
for j in range(1, 100):
    if not check(live_cells(b[j]) == live_cells(s[99 - j]),
                 "back step %d shows the field before step %d" % (j, 100 - j)):
        break
    check(b[j]["backStepCount"] == 99 - j, "count after back step %d" % j)
check(live_cells(b[99]) == live_cells(s[0]), "99 back steps reach the starting field")
check(live_cells(b[100]) == live_cells(s[0]) and b[100]["backStepCount"] == 0, "a further back step does nothing")
# Colour cycling is on: a back step restores colourStep and then takes one off.
check(b[1]["colourStep"] == s[98]["colourStep"] - 1, "colourStep one below its value before the step: %d, %d"
      % (b[1]["colourStep"], s[98]["colourStep"]))
check(b[99]["neighbourFlags"] == [1] * 8 and b[99]["birthFlags"][3] == 1, "the rule comes back with the steps")
check(dump("before_load.json")["backStepCount"] == 2, "two steps after the back steps")
loaded = dump("loaded.json")
check(loaded["currentFileName"] == "OTHER.lf" and loaded["backStepCount"] == 0, "a load empties the history")
after = dump("back_after_load.json")
check(live_cells(after) == {(30, 30)} and after["backStepCount"] == 0, "a back step after a load does nothing")

check(open("step0").read() == "the user's own step0\n", "the user's step0 is untouched")
check(open("step1").read() == "and step1\n", "the user's step1 is untouched")
cwd = open("cwd_after.txt").read().split()
check(not [n for n in cwd if n.startswith("step") and n not in ("step0", "step1")],
      "no step file in the current directory: %r" % cwd)
check(open("tmp_after_f10.txt").read().split() == [], "the step folder is gone after F10")
check(cut_status == 124, "the cut-off run ends with status 124, got %d" % cut_status)
check(open("tmp_after_cut.txt").read().split() == [], "the step folder is gone after the time limit")

check(nofolder_status == 1, "without a step folder the program goes on to F10, got %d" % nofolder_status)
check("Remove in" not in open("nofolder_err.txt").read(), "no deletion of a file that was never written")
shot = Shot("no_folder.png")
check(shot.pixel(32, 20) == shot.pixel(256, 68) and shot.pixel(32, 20) != shot.pixel(20, 100),
      "the step that cannot write its file shows DISK PROBLEM")
stepped = dump("after_failed_step.json")
check(stepped["backStepCount"] == 0, "and is not counted")
check(live_cells(dump("after_back.json")) == live_cells(stepped), "the back step then changes nothing")
finish()
PY
