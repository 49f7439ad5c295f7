#!/usr/bin/env bash
# Saving and loading through the file selector: a glider with Conway's rule
# saved as GLIDER after the save-changes question is answered no (a file of
# 139 + 320 + 8 bytes with the cells in the packed layout), the name shown
# above the field; in a second run the list, the highlight of one click and
# the load of a second, the load button, one file of each field size and one
# without trailer (which keeps the colour settings).
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
require_program "$program"
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"

{
  echo "wait 2500"
  echo "move 150 60"
  echo "shot start.png"
  conway_rule
  cell 1 0; cell 2 1; cell 0 2; cell 1 2; cell 2 2
  echo "move 150 60"
  echo "wait 100"
  echo "dump drawn.json"
  echo "shot drawn.png"
  echo "click $FILE_BUTTON"
  echo "wait 500"
  echo "shot update.png"
  echo "click $SAVE_CHANGES_NO"   # nothing saved, the list comes
  echo "wait 500"
  echo "move 200 120"
  echo "shot list_empty.png"
  echo "click $SAVE_BUTTON"
  echo "wait 500"
  echo "shot ask.png"
  echo "type glider"
  echo "wait 500"
  echo "shot typed.png"
  echo "key ENTER"
  echo "wait 500"
  echo "move 150 60"
  echo "shot named.png"
  echo "dump saved.json"
  quit_unsaved
} >save.txt
timeout 120 "$program" --script save.txt --max-seconds 120 -- x >save_out.txt 2>save_err.txt
save_status=$?
cp GLIDER.lf glider_saved.lf 2>/dev/null

python3 - <<'PY'
from e2e_tools import lf_bytes, write
# Medium cells: a blinker at the far corner; small cells: a block at the far corner.
write("MEDIUM.lf", lf_bytes(1, cells={(125, 79), (126, 79), (127, 79)}, colour_step=30,
                            trailer=(1, 0, 4)))
write("SMALL.lf", lf_bytes(2, cells={(254, 160), (255, 160), (254, 161), (255, 161)},
                           trailer=(0, 1, 7)))
write("BARE.lf", lf_bytes(0, cells={(63, 39), (0, 0)}, trailer=None))
PY

{
  echo "wait 2500"
  echo "click $FILE_BUTTON"
  echo "wait 500"
  echo "move 200 120"
  echo "shot list.png"
  row 1
  echo "wait 300"
  echo "move 200 120"
  echo "shot highlight.png"
  row 1
  echo "wait 500"
  echo "move 150 60"
  echo "dump glider.json"
  echo "shot glider.png"
  echo "click $FILE_BUTTON"; echo "wait 500"
  row 2; echo "wait 300"
  echo "click $LOAD_BUTTON"
  echo "wait 500"
  echo "dump medium.json"
  echo "click $FILE_BUTTON"; echo "wait 500"
  row 3; echo "wait 300"; row 3
  echo "wait 500"
  echo "dump small.json"
  echo "click $FILE_BUTTON"; echo "wait 500"
  row 0                   # row 0 is highlighted already: one click loads it
  echo "wait 500"
  echo "dump bare.json"
  quit_unsaved
} >load.txt
timeout 120 "$program" --script load.txt --max-seconds 120 -- x >load_out.txt 2>load_err.txt
load_status=$?

python3 - "$save_status" "$load_status" <<'PY'
import os, sys
from e2e_tools import Shot, check, dump, finish, live_cells, read_lf, same_region

save_status, load_status = int(sys.argv[1]), int(sys.argv[2])
check(save_status == 1, "the saving run ends with status 1, got %d" % save_status)
check(load_status == 1, "the loading run ends with status 1, got %d" % load_status)
glider = {(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)}

check(not same_region(Shot("start.png"), Shot("update.png"), (30, 30, 200, 100)),
      "a modified pattern brings the save-changes question first")
check(same_region(Shot("list_empty.png"), Shot("list.png"), (83, 14, 180, 40)),
      "the selector's window looks the same in both runs")
check(not same_region(Shot("list_empty.png"), Shot("ask.png"), (32, 20, 250, 60)), "the name is asked for")

check(os.path.exists("glider_saved.lf"), "GLIDER.lf was written")
if os.path.exists("glider_saved.lf"):
    f = read_lf("glider_saved.lf")
    check(f["length"] == 139 + 320 + 8, "139 + 320 + 8 bytes, got %d" % f["length"])
    check(f["fieldSize"] == 0, "field size 0")
    check(f["cells"] == glider, "the glider's cells in the packed layout: %r" % sorted(f["cells"]))
    check(f["neighbourFlags"] == [1] * 8 and f["birthFlags"][3] == 1
          and f["survivalFlags"][2:4] == [1, 1], "Conway's rule")
    check(f["trailer"] == (0, 1, 11), "the trailer: %r" % (f["trailer"],))
    with open("glider_saved.lf", "rb") as raw:
        data = raw.read()
    check(data[139:141] == b"\x00\x40" and data[147:149] == b"\x00\x20",
          "row 0 holds cell 1 (00 40), row 1 cell 2 (00 20)")
saved = dump("saved.json")
check(saved["currentFileName"] == "GLIDER.lf", "the current name: %r" % saved["currentFileName"])
check(saved["patternModified"] == 0, "a save from the selector leaves the pattern unmodified")
check(not same_region(Shot("start.png"), Shot("named.png"), (80, 0, 180, 11)), "the name shows above the field")
check(same_region(Shot("drawn.png"), Shot("named.png"), (6, 11, 262, 173)),
      "the field is as it was after the selector closed")
check(sorted(p for p in os.listdir(".") if p.endswith(".tmp")) == [], "no temporary file is left")

list_shot, high = Shot("list.png"), Shot("highlight.png")
rows = lambda r: (88, 8 * (r + 5), 167, 8 * (r + 5) + 7)
check(not same_region(list_shot, Shot("list_empty.png"), rows(0)), "the first row shows a name")
check(not same_region(list_shot, high, rows(1)), "one click highlights row 1")
check(not same_region(list_shot, high, rows(0)), "and takes the highlight from row 0")
check(same_region(list_shot, high, rows(2)), "other rows stay")
check(same_region(list_shot, Shot("list_empty.png"), rows(4)), "row 4 is empty with four files")

g = dump("glider.json")
check(g["currentFileName"] == "GLIDER.lf", "the second click loads GLIDER: %r" % g["currentFileName"])
check(live_cells(g) == glider, "the glider is back: %r" % sorted(live_cells(g)))
check(g["neighbourFlags"] == [1] * 8 and g["birthFlags"][3] == 1, "with its rule")
check(g["patternModified"] == 0 and g["backStepCount"] == 0, "not modified, no history")
check(not same_region(Shot("start.png"), Shot("glider.png"), (80, 0, 180, 11)), "its name above the field")

m = dump("medium.json")
check(m["currentFileName"] == "MEDIUM.lf", "the load button loads the highlighted row: %r" % m["currentFileName"])
check((m["fieldSize"], m["fieldWords"], m["fieldRows"]) == (1, 8, 81), "medium cells")
check(live_cells(m) == {(125, 79), (126, 79), (127, 79)}, "medium cells: %r" % sorted(live_cells(m)))
check((m["paletteRotation"], m["colourCycling"], m["colourScheme"]) == (1, 0, 4), "the medium file's trailer")
check(m["colourStep"] == 30, "colourStep from the file")

s = dump("small.json")
check((s["fieldSize"], s["fieldWords"], s["fieldRows"]) == (2, 16, 162), "small cells")
check(live_cells(s) == {(254, 160), (255, 160), (254, 161), (255, 161)}, "small cells: %r" % sorted(live_cells(s)))
check((s["paletteRotation"], s["colourCycling"], s["colourScheme"]) == (0, 1, 7), "the small file's trailer")

b = dump("bare.json")
check(b["currentFileName"] == "BARE.lf", "BARE loaded")
check((b["fieldSize"], b["fieldOriginCol"], b["fieldOriginRow"]) == (0, 0, 0), "large cells at the origin")
check(live_cells(b) == {(63, 39), (0, 0)}, "large cells: %r" % sorted(live_cells(b)))
check((b["paletteRotation"], b["colourCycling"], b["colourScheme"]) == (0, 1, 7),
      "without trailer the colour settings stay: %r" % ((b["paletteRotation"], b["colourCycling"], b["colourScheme"]),))
check(os.listdir("tmp") == [], "no step folder is left: %r" % os.listdir("tmp"))
finish()
PY
