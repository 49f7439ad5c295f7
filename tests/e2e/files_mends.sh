#!/usr/bin/env bash
# Files are never lost and never trusted: a save that cannot be completed
# (the disk is full: a file size limit) shows DISK PROBLEM and leaves the old
# pattern file and the old slot file as they were, with nothing half-written
# beside them; files shorter than their layout, with a field-size word other
# than 0, 1 or 2, or empty are refused with DISK PROBLEM and change nothing,
# the current name included; a short slot file fills what it holds without a
# word; the selector lists "*.lf" in any letter case and only names that can be
# typed back, and saves over such a file under its own name. (The step files'
# folder is checked by files_history.sh.)
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
require_program "$program"

slotfile='fr0$$$@.lf#'

# ---- a full disk
mkdir full && cd full
python3 - <<'PY'
from e2e_tools import lf_bytes, write
write("GLIDER.lf", lf_bytes(0, cells={(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)}))
write("fr0$$$@.lf#", bytes(range(256)) * 20 + bytes(2 + 16 * 324 - 5120))
PY
cp GLIDER.lf glider.before; cp "$slotfile" slots.before
# Under the limit no regular file can grow past 3 KiB: the shots go through pipes.
mkfifo disk.fifo slotdisk.fifo
cat disk.fifo >disk.png & cat1=$!
cat slotdisk.fifo >slotdisk.png & cat2=$!
{
  echo "wait 2500"
  echo "click 150 100"; echo "wait 300"   # a cell, so that the slot would change
  echo "click $CUT_BUTTON"; echo "wait 500"
  slot 0; echo "wait 800"
  echo "move 150 150"; echo "shot slotdisk.fifo"
  echo "click 150 150"; echo "wait 1000"
  echo "click $SMALL_BUTTON"; echo "wait 500"   # a pattern of 5331 bytes
  echo "click $FILE_BUTTON"; echo "wait 500"
  echo "click $SAVE_CHANGES_NO"; echo "wait 500"
  echo "click $SAVE_BUTTON"; echo "wait 500"
  echo "type glider"; echo "key ENTER"; echo "wait 2000"
  echo "click $OVERWRITE_YES"; echo "wait 800"
  echo "move 150 150"; echo "shot disk.fifo"
  echo "key ENTER"; echo "wait 500"       # the save runs while the keyboard service has the keys
  quit_unsaved
} >full.txt
# The limit's signal is ignored (as the program inherits it), so the writes fail as on a full disk.
(trap '' XFSZ; ulimit -S -f 3 && timeout 60 "$program" --script full.txt --max-seconds 60 -- x >full_out.txt 2>&1)
full_status=$?
sleep 0.2; kill $cat1 $cat2 2>/dev/null; wait $cat1 $cat2 2>/dev/null
ls -A >listing.txt
cd ..

# ---- files that are not whole patterns
mkdir refused && cd refused
python3 - <<'PY'
from e2e_tools import lf_bytes, write
write("GOOD.lf", lf_bytes(0, cells={(5, 5)}, trailer=(0, 1, 3)))
write("SHORT.lf", lf_bytes(0, cells={(1, 1)})[:139 + 319])
bad = bytearray(lf_bytes(2, cells={(2, 2)}))
bad[111:113] = b"\x03\x00"
write("BADSIZE.lf", bytes(bad))
write("EMPTY.lf", b"")
write("fr0$$$@.lf#", bytes(2) + bytes([0xFF]) * 324 + bytes([0x80]) * 100)   # slot 0 whole, slot 1 in part
PY
# Sorted: BADSIZE, EMPTY, GOOD, SHORT.
{
  echo "wait 2500"
  echo "click $FILE_BUTTON"; echo "wait 500"
  row 2; echo "wait 300"; row 2; echo "wait 800"
  echo "move 150 150"; echo "wait 100"
  echo "dump good.json"; echo "shot good.png"
  # Each opening highlights row 0, which one click loads; other rows take two.
  for r in 3 0 1; do
    echo "click $FILE_BUTTON"; echo "wait 500"
    row $r; echo "wait 300"; [ $r = 0 ] || { row $r; echo "wait 800"; }
    echo "move 150 150"; echo "shot refused$r.png"
    echo "click 150 150"; echo "wait 500"
    echo "move 150 150"; echo "wait 100"
    echo "dump refused$r.json"; echo "shot after$r.png"
  done
  echo "click $PASTE_BUTTON"; echo "wait 800"   # the short slot file
  echo "move 40 30"; echo "wait 100"
  echo "shot slotscreen.png"
  echo "click 200 100 right"; echo "wait 800"
  quit_unsaved
} >refused.txt
timeout 60 "$program" --script refused.txt --max-seconds 60 -- x >refused_out.txt 2>&1
refused_status=$?
cd ..

# ---- names the selector lists
mkdir names && cd names
python3 - <<'PY'
import os
from e2e_tools import lf_bytes, write
write("ok.LF", lf_bytes(0, cells={(7, 7)}))
write("UPPER.Lf", lf_bytes(0, cells={(8, 8)}))
for strange in ("A B.lf", "x.y.lf", "TOOLONGNAME.lf", "\u00e9mile.lf", "Q" * 240 + ".lf", ".lf", "star*.lf"):
    write(strange, lf_bytes(0))
os.mkdir("DIR.lf")
PY
{
  echo "wait 2500"
  echo "click $FILE_BUTTON"; echo "wait 500"
  echo "move 200 140"; echo "shot list.png"
  row 2; echo "wait 300"                 # empty: ignored
  row 1; echo "wait 300"; row 1; echo "wait 800"
  echo "move 150 150"; echo "wait 100"
  echo "dump ok.json"
  echo "click 150 100"; echo "wait 300"
  echo "key F2"; echo "wait 500"
  echo "click $FILE_BUTTON"; echo "wait 500"
  echo "click $SAVE_CHANGES_NO"; echo "wait 500"
  echo "click $SAVE_BUTTON"; echo "wait 500"
  echo "key BACKSPACE"; echo "key BACKSPACE"
  echo "type upper"; echo "key ENTER"; echo "wait 2500"
  echo "click $OVERWRITE_YES"; echo "wait 800"   # over UPPER
  echo "dump upper.json"
  quit_unsaved
} >names.txt
timeout 60 "$program" --script names.txt --max-seconds 60 -- x >names_out.txt 2>&1
names_status=$?
ls -A >listing.txt
cd ..

python3 - "$full_status" "$refused_status" "$names_status" <<'PY'
import sys
from e2e_tools import Shot, check, dump, finish, live_cells, read_lf, same_region

full_status, refused_status, names_status = map(int, sys.argv[1:])
check(full_status == 1, "the full-disk run goes on to F10, status %d" % full_status)
def disk_problem(path):
    s = Shot(path)
    return s.pixel(32, 20) == s.pixel(256, 68) == s.pixel(140, 60) and s.pixel(32, 20) != s.pixel(20, 100)
check(disk_problem("full/disk.png"), "a save that cannot be completed shows DISK PROBLEM")
check(disk_problem("full/slotdisk.png"), "so does a slot file that cannot be written")
check(open("full/GLIDER.lf", "rb").read() == open("full/glider.before", "rb").read(), "the old GLIDER.lf is as it was")
check(open("full/fr0$$$@.lf#", "rb").read() == open("full/slots.before", "rb").read(), "the old slot file is as it was")
listing = open("full/listing.txt").read().split()
check(not [n for n in listing if n.endswith(".tmp")], "nothing half-written is left: %r" % listing)

check(refused_status == 1, "the refusals run ends with status 1, got %d" % refused_status)
good = dump("refused/good.json")
check(live_cells(good) == {(5, 5)} and good["currentFileName"] == "GOOD.lf", "GOOD loads")
for r, what in ((3, "a short file"), (0, "a field-size word of 3"), (1, "an empty file")):
    check(disk_problem("refused/refused%d.png" % r), what + " shows DISK PROBLEM")
    after = dump("refused/refused%d.json" % r)
    check(after == good, what + " changes nothing: " +
          repr({k: (good[k], after[k]) for k in good if good[k] != after[k]}))
    check(same_region(Shot("refused/after%d.png" % r), Shot("refused/good.png"), (0, 0, 262, 173)),
          what + ": the field and the name above it as they were")
check(not disk_problem("refused/slotscreen.png"), "a short slot file fills its slots without a word")
slots = Shot("refused/slotscreen.png")
# Slot 0 (x 6..70, y 11..51) is all live; slot 1 (y 51..91) has its first 100 bytes: 25 rows.
check(slots.pixel(30, 30) == slots.pixel(20, 20) != slots.pixel(100, 30), "slot 0 filled from the file")
# Slot 1's 100 bytes of 0x80: cells 0 and 8 of every word in rows 0 to 11.
check(slots.pixel(14, 56) == slots.pixel(30, 30), "slot 1 filled as far as the file goes")
check(slots.pixel(14, 71) != slots.pixel(30, 30), "and empty after that")

check(names_status == 1, "the names run ends with status 1, got %d" % names_status)
ok = dump("names/ok.json")
check(ok["currentFileName"] == "ok.LF" and live_cells(ok) == {(7, 7)},
      "row 1 holds ok.LF, loaded under its own name: %r" % ok["currentFileName"])
data = read_lf("names/ok.LF")
check(data["cells"] == {(7, 7), (36, 22)}, "F2 saved into ok.LF: %r" % sorted(data["cells"]))
upper = dump("names/upper.json")
check(upper["currentFileName"] == "UPPER.Lf", "typing UPPER saved over UPPER.Lf: %r" % upper["currentFileName"])
check(read_lf("names/UPPER.Lf")["cells"] == {(7, 7), (36, 22)}, "with the pattern")
listing = open("names/listing.txt").read().split("\n")
check("ok.lf" not in listing and "UPPER.lf" not in listing and "OK.lf" not in listing,
      "no second file beside the listed ones: %r" % [n for n in listing if n.lower().startswith(("ok", "upper"))])
finish()
PY
