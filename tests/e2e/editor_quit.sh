#!/usr/bin/env bash
# Leaving the program: the quit dialog answered no, outside its buttons, kept
# open by a right release, and yes (then no to saving the cell painted
# first); F10 at once; a missing or damaged lib.lib
# ends on the OUT OF MEMORY screen after a key. Every end has status 1.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
require_program "$program"

exit_button="click $EXIT_BUTTON"
cat >dialog.txt <<SCRIPT
wait 2500
click 60 60
move 150 60
shot before.png
$exit_button
wait 300
move 150 60
shot dialog.png
click $QUIT_NO
wait 300
move 150 60
shot after_no.png
dump after_no.json
$exit_button
wait 300
click 120 60
wait 300
move 150 60
shot after_outside.png
$exit_button
wait 300
click 120 60 right
wait 300
move 150 60
shot kept_open.png
dump kept_open.json
click $QUIT_YES
wait 500
click $SAVE_CHANGES_NO
wait 1000
SCRIPT
timeout 60 "$program" --script dialog.txt --max-seconds 60 -- x >dialog_out.txt 2>dialog_err.txt
dialog_status=$?

printf 'wait 2500\nkey F10\n' >f10.txt
timeout 60 "$program" --script f10.txt --max-seconds 60 -- x >f10_out.txt 2>&1
f10_status=$?

# Without lib.lib: a copy of the program in a folder of its own, so that no
# archive lies beside it either.
mkdir bare
cp "$program" bare/
printf 'wait 1000\nshot oom.png\nwait 3000\nshot still.png\nkey A\nwait 1000\n' >oom.txt
(cd bare && timeout 60 ./colony-headless --script ../oom.txt --max-seconds 60 -- x >../oom_out.txt 2>&1)
oom_status=$?
mv bare/oom.png bare/still.png .
printf 'wait 1000\n' >nokey.txt
(cd bare && timeout 60 ./colony-headless --script ../nokey.txt --max-seconds 5 -- x >/dev/null 2>&1)
nokey_status=$?
# A damaged archive: cut short, and with its directory overwritten.
head -c 3000 "$build/lib.lib" >bare/lib.lib
(cd bare && timeout 60 ./colony-headless --script ../oom.txt --max-seconds 60 -- x >/dev/null 2>&1)
short_status=$?
mv bare/oom.png short.png
python3 - "$build/lib.lib" bare/lib.lib <<'PY'
import sys
data = bytearray(open(sys.argv[1], "rb").read())
for i in range(33, min(len(data), 33 + 22 * 40)):
    data[i] = (data[i] * 7 + 13) & 255
open(sys.argv[2], "wb").write(bytes(data))
PY
(cd bare && timeout 60 ./colony-headless --script ../oom.txt --max-seconds 60 -- x >/dev/null 2>&1)
garbled_status=$?
mv bare/oom.png garbled.png

python3 - "$dialog_status" "$f10_status" "$oom_status" "$nokey_status" "$short_status" "$garbled_status" <<'PY'
import sys
from e2e_tools import Shot, check, dump, finish, live_cells, same_region

dialog, f10, oom, nokey, short, garbled = map(int, sys.argv[1:])
whole = (0, 0, 319, 199)
before, shown = Shot("before.png"), Shot("dialog.png")
check(not same_region(before, shown, (30, 30, 200, 120)), "the quit dialog shows")
check(same_region(before, Shot("after_no.png"), whole), "no: the screen is as it was")
after_no = dump("after_no.json")
check(after_no["editEnabled"] == 1, "no: editing is on again")
check(live_cells(after_no) == {(13, 12)}, "no: the field is untouched")
check(same_region(before, Shot("after_outside.png"), whole), "a click outside yes and no answers no")
check(same_region(shown, Shot("kept_open.png"), (30, 30, 200, 120)), "a right release keeps the dialog open")
check(dump("kept_open.json")["editEnabled"] == 0, "editing is off while the dialog asks")
check(dialog == 1, "yes ends the program with status 1, got %d" % dialog)
check("life goes on" in open("dialog_out.txt").read(), "yes prints the closing banner")
check(f10 == 1, "F10 ends the program with status 1, got %d" % f10)
check("life goes on" in open("f10_out.txt").read(), "F10 prints the closing banner")

check(oom == 1, "without lib.lib the program ends with status 1 after a key, got %d" % oom)
def shows_message(path):
    """The message box: one filled rectangle with two lines of two-colour text."""
    shot = Shot(path)
    box = {shot.pixel(x, y) for x in range(32, 257) for y in (20, 21, 68)}
    text = {shot.pixel(x, y) for x in range(40, 256) for y in range(24, 32)}
    lower = {shot.pixel(x, y) for x in range(40, 192) for y in range(40, 48)}
    check(len(box) == 1, path + ": the box is one filled rectangle: %r" % box)
    check(len(text) == 2 and len(lower) == 2, path + ": its two lines are drawn in two colours")
    return shot

screen = shows_message("oom.png")
check(same_region(screen, Shot("still.png"), whole), "the screen waits for a key")
check(nokey == 124, "without a key the OUT OF MEMORY screen keeps waiting (status %d)" % nokey)
check(short == 1, "a lib.lib cut short ends with status 1, got %d" % short)
check(same_region(screen, Shot("short.png"), whole), "on the same OUT OF MEMORY screen")
shows_message("garbled.png")
check(garbled == 1, "a lib.lib with a garbled directory ends with status 1, got %d" % garbled)
finish()
PY
