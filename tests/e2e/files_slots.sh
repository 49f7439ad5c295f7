#!/usr/bin/env bash
# Pattern slots across runs: a first cut with large cells creates the slot
# file (2 + 16 * 324 bytes) with the glider in the chosen slot and the field
# unchanged; the next run pastes it back into a cleared field, and a right
# click while choosing changes nothing. With medium cells the 64 by 40
# rectangle is placed with the mouse first; a right click there shows no
# slot screen.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
require_program "$program"

cut="click $CUT_BUTTON"
paste="click $PASTE_BUTTON"
slotfile='fr0$$$@.lf#'

{
  echo "wait 2500"
  cell 1 0; cell 2 1; cell 0 2; cell 1 2; cell 2 2
  echo "move 150 60"; echo "wait 100"
  echo "dump drawn.json"
  echo "shot drawn.png"
  echo "$cut"; echo "wait 500"
  echo "move 40 100"; echo "wait 200"
  echo "shot slots.png"
  slot 3; echo "wait 100"
  echo "shot stored.png"
  echo "wait 1000"
  echo "move 150 60"; echo "wait 100"
  echo "dump after_cut.json"
  echo "shot after_cut.png"
  quit_unsaved
} >cut.txt
timeout 60 "$program" --script cut.txt --max-seconds 60 -- x >cut_out.txt 2>&1
cut_status=$?
cp "$slotfile" slots_after_cut.bin 2>/dev/null

{
  echo "wait 2500"
  echo "click $CLEAR_BUTTON"; echo "wait 300"
  echo "move 150 60"; echo "wait 100"
  echo "dump cleared.json"
  echo "$paste"; echo "wait 500"
  echo "click 150 100 right"; echo "wait 500"
  echo "move 150 60"; echo "wait 100"
  echo "dump paste_cancelled.json"
  echo "$paste"; echo "wait 500"
  slot 3; echo "wait 500"
  echo "move 150 60"; echo "wait 100"
  echo "dump pasted.json"
  echo "shot pasted.png"
  quit_unsaved
} >paste.txt
timeout 60 "$program" --script paste.txt --max-seconds 60 -- x >paste_out.txt 2>&1
paste_status=$?

# Medium cells: field cell (c, r) at pixel (6 + 2c, 11 + 2r).
mcell() { echo "click $((6 + 2 * $1)) $((11 + 2 * $2))"; }
{
  echo "wait 2500"
  echo "click $MEDIUM_BUTTON"; echo "wait 500"
  mcell 16 0; mcell 20 5; mcell 0 0
  echo "$cut"; echo "wait 300"
  echo "shot placing.png"
  echo "click 100 100 right"; echo "wait 500"
  echo "move 150 60"; echo "wait 100"
  echo "shot placement_cancelled.png"
  echo "$cut"; echo "wait 300"
  echo "move 110 100"; echo "wait 200"    # one word to the right
  echo "down"; echo "up"; echo "wait 300"
  slot 0; echo "wait 1000"
  echo "move 150 60"; echo "wait 100"
  echo "dump medium.json"
  quit_unsaved
} >medium.txt
timeout 60 "$program" --script medium.txt --max-seconds 60 -- x >medium_out.txt 2>&1
medium_status=$?

python3 - "$cut_status" "$paste_status" "$medium_status" <<'PY'
import struct, sys
from e2e_tools import Shot, check, dump, finish, live_cells, same_region

check(list(map(int, sys.argv[1:])) == [1, 1, 1], "every run ends with status 1: %r" % sys.argv[1:])
glider = {(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)}

def slot_cells(data, k):
    cells = set()
    base = 2 + 324 * k
    for r in range(40):
        for w in range(4):
            v = struct.unpack("<H", data[base + 2 * (4 * r + w):base + 2 * (4 * r + w) + 2])[0]
            cells |= {(16 * w + b, r) for b in range(16) if v & (0x8000 >> b)}
    return cells

data = open("slots_after_cut.bin", "rb").read()
check(len(data) == 2 + 16 * 324, "a first cut creates the slot file of 2 + 16 * 324 bytes, got %d" % len(data))
check(slot_cells(data, 3) == glider, "slot 3 holds the glider: %r" % sorted(slot_cells(data, 3)))
check(all(not slot_cells(data, k) for k in range(16) if k != 3), "the other slots are empty")
check(live_cells(dump("after_cut.json")) == glider, "the cut leaves the field as it was")
check(same_region(Shot("drawn.png"), Shot("after_cut.png"), (6, 11, 262, 173)), "and shows it again")
slots, stored = Shot("slots.png"), Shot("stored.png")
check(not same_region(slots, Shot("drawn.png"), (6, 11, 262, 173)), "the previews cover the field")
# Slot 3: x 6 to 70, y 131 to 171; the glider's cells at (7, 131), (8, 132) ...
check(stored.pixel(7, 131) != stored.pixel(7, 132) and stored.pixel(8, 132) == stored.pixel(7, 131),
      "slot 3's preview shows the copied cells")

check(not live_cells(dump("cleared.json")), "the next run's field is cleared")
check(not live_cells(dump("paste_cancelled.json")), "a right click while choosing pastes nothing")
pasted = dump("pasted.json")
check(live_cells(pasted) == glider, "slot 3 survived the restart and is pasted: %r" % sorted(live_cells(pasted)))
check(pasted["patternModified"] == 1, "a paste marks the pattern modified")
check(not same_region(Shot("placement_cancelled.png"), Shot("placing.png"), (6, 11, 262, 173)),
      "the placement shows its outline over the field")
check(not same_region(Shot("placement_cancelled.png"), Shot("slots.png"), (6, 11, 262, 173)),
      "a right click during the placement shows no slot screen")

medium = dump("medium.json")
check(medium["fieldSize"] == 1 and live_cells(medium) == {(16, 0), (20, 5), (0, 0)}, "the medium field is unchanged")
data = open("fr0$$$@.lf#", "rb").read()
check(slot_cells(data, 0) == {(0, 0), (4, 5)},
      "the rectangle one word to the right went to slot 0: %r" % sorted(slot_cells(data, 0)))
check(slot_cells(data, 3) == glider, "slot 3 kept its glider")
finish()
PY
