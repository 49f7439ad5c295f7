#!/usr/bin/env bash
# The selector's questions and ways out: a listed name asks before it is
# overwritten (no keeps the file, yes replaces it), a new name saves at once,
# Esc in the name entry and the right button on the list change nothing, an
# empty name forgets the current one; the save-changes question saves under
# the current name (asking for one when there is none) and F2 saves without
# asking; a save leaves the pattern unmodified.
# The name entry takes one key per blink of its caret (two ticks), so the
# scripts wait after typing for the keys to be taken.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
require_program "$program"

save_button="click $SAVE_BUTTON"

python3 - <<'PY'
from e2e_tools import lf_bytes, write
write("GLIDER.lf", lf_bytes(0, cells={(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)}))
write("OTHER.lf", lf_bytes(0, cells={(10, 10), (11, 10), (12, 10)}))
PY
cp GLIDER.lf glider_before.bin

{
  echo "wait 2500"
  echo "click $FILE_BUTTON"; echo "wait 500"
  echo "$save_button"; echo "wait 500"
  echo "type glider"; echo "key ENTER"; echo "wait 2000"
  echo "move 230 120"
  echo "shot ask_glider.png"
  echo "click $OVERWRITE_NO"
  echo "wait 500"
  echo "dump after_no.json"
  echo "$save_button"; echo "wait 500"
  echo "type other"; echo "key ENTER"; echo "wait 2000"
  echo "move 230 120"
  echo "shot ask_other.png"
  echo "click $OVERWRITE_YES"
  echo "wait 500"
  echo "dump after_yes.json"
  echo "click $FILE_BUTTON"; echo "wait 500"
  echo "$save_button"; echo "wait 500"
  echo "type junk"; echo "key ESC"; echo "wait 1500"
  echo "move 230 120"
  echo "shot after_esc.png"
  echo "click 200 120 right"
  echo "wait 500"
  echo "move 150 60"
  echo "dump after_right.json"
  echo "shot after_right.png"
  echo "click $FILE_BUTTON"; echo "wait 500"
  echo "$save_button"; echo "wait 500"
  # The entry starts with the current name, the caret after it.
  for i in 1 2 3 4 5; do echo "key BACKSPACE"; done
  echo "type newone"; echo "key ENTER"; echo "wait 2000"
  echo "dump after_new.json"
  echo "click $FILE_BUTTON"; echo "wait 500"
  echo "$save_button"; echo "wait 500"
  for i in 1 2 3 4 5 6 7 8; do echo "key BACKSPACE"; done
  echo "key ENTER"; echo "wait 2000"
  echo "dump after_empty.json"
  echo "key F10"
} >names.txt
timeout 120 "$program" --script names.txt --max-seconds 120 -- x >names_out.txt 2>names_err.txt
names_status=$?
ls >names_files.txt

# The save-changes question: first without a current name (it asks for one),
# then with one.
mkdir changes && cd changes
{
  echo "wait 2500"
  cell 5 5
  echo "click $FILE_BUTTON"; echo "wait 500"
  echo "click $SAVE_CHANGES_YES"   # with no name yet: the name entry
  echo "wait 500"
  echo "type keep"; echo "key ENTER"; echo "wait 2000"
  echo "dump nameless.json"
  echo "click 200 120 right"; echo "wait 500"
  cell 6 6
  echo "move 150 60"; echo "wait 100"
  echo "dump modified.json"
  echo "click $FILE_BUTTON"; echo "wait 500"
  echo "click $SAVE_CHANGES_YES"   # saved under KEEP.lf
  echo "wait 500"
  echo "dump answered.json"
  echo "click 200 120 right"
  echo "wait 500"
  echo "key F10"
} >changes.txt
timeout 120 "$program" --script changes.txt --max-seconds 120 -- x >changes_out.txt 2>&1
changes_status=$?
cp KEEP.lf keep_after_question.lf 2>/dev/null
{
  echo "wait 2500"
  echo "key F2"             # no current name: nothing is saved
  echo "wait 300"
  echo "click $FILE_BUTTON"; echo "wait 500"
  row 0                            # KEEP, highlighted already: loaded
  echo "wait 500"
  cell 7 7
  echo "move 150 60"
  echo "key F2"
  echo "wait 500"
  echo "dump f2.json"
  echo "key F10"
} >f2.txt
timeout 120 "$program" --script f2.txt --max-seconds 120 -- x >f2_out.txt 2>&1
f2_status=$?
cd ..

python3 - "$names_status" "$changes_status" "$f2_status" <<'PY'
import os, sys
from e2e_tools import Shot, check, dump, finish, live_cells, read_lf, same_region

for name, status in zip(("names", "changes", "f2"), map(int, sys.argv[1:])):
    check(status == 1, "%s run ends with status 1, got %d" % (name, status))

a, b = Shot("ask_glider.png"), Shot("ask_other.png")
check(not same_region(a, b, (111, 52, 111 + 47, 59)), "the question shows the typed name at (111, 52)")
check(same_region(a, b, (40, 20, 110, 50)), "the rest of the question is the same")
check(open("glider_before.bin", "rb").read() == open("GLIDER.lf", "rb").read(), "no keeps GLIDER.lf as it was")
check(dump("after_no.json")["currentFileName"] == "", "no leaves the current name")
other = read_lf("OTHER.lf")
check(other["cells"] == set() and other["length"] == 467, "yes replaced OTHER.lf with the empty field")
check(dump("after_yes.json")["currentFileName"] == "OTHER.lf", "the current name after yes")
check(dump("after_yes.json")["editEnabled"] == 1, "the selector closed after saving")
check(not same_region(Shot("after_esc.png"), Shot("after_right.png"), (83, 14, 180, 160)),
      "Esc in the name entry goes back to the list, the right button closes it")
right = dump("after_right.json")
check(right["currentFileName"] == "OTHER.lf" and right["editEnabled"] == 1, "the right button changed nothing")
names = open("names_files.txt").read().split()
check("JUNK.lf" not in names, "Esc saved nothing")
check(dump("after_new.json")["currentFileName"] == "NEWONE.lf", "a new name saves at once")
check(read_lf("NEWONE.lf")["length"] == 467, "NEWONE.lf written")
check(dump("after_empty.json")["currentFileName"] == "", "an empty name forgets the current one")
check(sorted(n for n in names if n.endswith(".lf")) == ["GLIDER.lf", "NEWONE.lf", "OTHER.lf"],
      "the files: %r" % names)

nameless = dump("changes/nameless.json")
check(nameless["currentFileName"] == "KEEP.lf", "yes without a name asks for one and saves under it: %r"
      % nameless["currentFileName"])
check(nameless["patternModified"] == 0, "the saved pattern is no longer modified")
check(dump("changes/modified.json")["patternModified"] == 1, "an edit marks the pattern modified")
answered = dump("changes/answered.json")
check(answered["patternModified"] == 0, "yes clears patternModified")
check(read_lf("changes/keep_after_question.lf")["cells"] == {(5, 5), (6, 6)},
      "yes saved under the current name: %r" % sorted(read_lf("changes/keep_after_question.lf")["cells"]))
f2 = dump("changes/f2.json")
check(f2["currentFileName"] == "KEEP.lf", "KEEP loaded")
check(read_lf("changes/KEEP.lf")["cells"] == {(5, 5), (6, 6), (7, 7)}, "F2 saved under the current name")
check(sorted(n for n in os.listdir("changes") if n.endswith(".lf")) == ["KEEP.lf", "keep_after_question.lf"],
      "F2 without a name wrote nothing: %r" % os.listdir("changes"))
finish()
PY
