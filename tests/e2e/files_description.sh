#!/usr/bin/env bash
# The description: typed in its editor (Enter and the arrows move between the
# lines, a shorter line takes the column to its end, Esc keeps the old text,
# Enter on the last line stores), saved with the pattern, shown in its window
# when the pattern is loaded again; a file with a password shows the window
# without asking anything, and saving it again writes an empty password.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
require_program "$program"

python3 -c "
from e2e_tools import lf_bytes, write
write('PW.lf', lf_bytes(0, cells={(3, 3)}, password='secret'))
"
descr="click $DESCRIPTION_BUTTON"

# The editor takes one key per blink of its caret, so each line is followed by a wait.
{
  echo "wait 2500"
  echo "$descr"; echo "wait 500"
  echo "type Glider"; echo "key ENTER"
  echo "type by me"; echo "key ENTER"
  echo "type Жук"; echo "wait 3000"
  echo "shot editing.png"
  echo "key ENTER"
  echo "type end"; echo "key ENTER"; echo "wait 1500"
  echo "dump stored.json"
  echo "$descr"; echo "wait 500"
  echo "type xyz"; echo "key ESC"; echo "wait 1500"
  echo "dump escaped.json"
  echo "$descr"; echo "wait 500"
  for i in 1 2 3 4 5 6; do echo "key RIGHT"; done
  echo "key DOWN"; echo "type !"      # line 2 is shorter: the column is at its end
  echo "key UP"; echo "key UP"; echo "type ?"
  echo "key ENTER"; echo "key ENTER"; echo "key ENTER"; echo "key ENTER"
  echo "wait 3000"
  echo "dump moved.json"
  echo "click $FILE_BUTTON"; echo "wait 500"
  echo "click $SAVE_CHANGES_YES"; echo "wait 500"  # save changes: no name yet, nothing saved
  echo "click $SAVE_BUTTON"; echo "wait 500"
  echo "type desc"; echo "key ENTER"; echo "wait 2000"
  echo "key F10"
} >edit.txt
timeout 120 "$program" --script edit.txt --max-seconds 120 -- x >edit_out.txt 2>edit_err.txt
edit_status=$?

{
  echo "wait 2500"
  echo "move 150 60"; echo "shot plain.png"
  echo "click $FILE_BUTTON"; echo "wait 500"
  row 0; echo "wait 800"             # DESC, highlighted already
  echo "move 150 60"
  echo "shot shown.png"
  echo "dump shown.json"
  echo "click 150 60"; echo "wait 500"
  echo "shot closed.png"
  echo "click $FILE_BUTTON"; echo "wait 500"
  row 1; echo "wait 300"; row 1; echo "wait 800"   # PW
  echo "move 150 60"
  echo "shot password.png"
  echo "click 150 60"; echo "wait 500"
  echo "dump password.json"
  echo "key F2"; echo "wait 500"
  echo "key F10"
} >load.txt
timeout 120 "$program" --script load.txt --max-seconds 120 -- x >load_out.txt 2>load_err.txt
load_status=$?

python3 - "$edit_status" "$load_status" <<'PY'
import sys
from e2e_tools import Shot, check, dump, finish, read_lf, same_region

check(int(sys.argv[1]) == 1 and int(sys.argv[2]) == 1, "both runs end with status 1: %s" % sys.argv[1:])
stored = dump("stored.json")
check(stored["patternDescription"] == ["Glider", "by me", "Жук", "end"],
      "Enter moves down and stores on the last line: %r" % stored["patternDescription"])
check(stored["patternModified"] == 1, "storing marks the pattern modified")
escaped = dump("escaped.json")
check(escaped["patternDescription"] == stored["patternDescription"], "Esc keeps the description")
moved = dump("moved.json")
check(moved["patternDescription"] == ["Glider?", "by me!", "Жук", "end"],
      "the column follows a shorter line; up on the first line stays: %r" % moved["patternDescription"])
editing = Shot("editing.png")
check(not same_region(editing, Shot("plain.png"), (32, 56, 231, 87)), "the editor shows the lines")

f = read_lf("DESC.lf")
check(f["description"] == ["Glider?", "by me!", "Жук", "end"], "the file holds the description: %r" % f["description"])
shown = Shot("shown.png")
check(not same_region(shown, Shot("closed.png"), (32, 56, 231, 87)), "loading shows the description window")
check(dump("shown.json")["patternDescription"] == ["Glider?", "by me!", "Жук", "end"], "and loads it")
check(dump("shown.json")["patternUnlocked"] == 0, "while the window waits the pattern is locked")
pw = dump("password.json")
check(pw["currentFileName"] == "PW.lf" and pw["patternUnlocked"] == 1, "the password file loaded, unlocked")
check(not same_region(Shot("password.png"), Shot("closed.png"), (16, 24, 100, 50)),
      "a file with a password shows the window")
data = open("PW.lf", "rb").read()
check(data[100] == 0, "saved again with an empty password")
check(data[101:106] == bytes((~c) & 0xFF for c in b"ecret"), "the rest of the field as loaded")
finish()
PY
