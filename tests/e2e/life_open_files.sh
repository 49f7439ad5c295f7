#!/usr/bin/env bash
# RLE and plaintext patterns in the editor: the file selector lists them beside
# .lf files (marked with a letter at the row's end) and opens them through the
# codec that lftool uses, centred on the smallest field that holds them, with
# the rule of their header (B/S, von Neumann) and their comments as the
# description; one too large or under a rule that is not life-like is refused
# under PATTERN REFUSED! with the reason and changes nothing; F2 then saves a
# .lf of the same name and never writes over another .lf (it says so); and
# `colony FILE` opens a pattern at start.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive
private_tmpdir

# Real patterns as the LifeWiki and Golly write them.
gosper_gun_rle "#O Bill Gosper" \
  "#C The first known gun and the first known finite pattern with unbounded growth." >GUN.rle
cat >PUFFER.rle <<'RLE'
#N Puffer 1
x = 7, y = 27, rule = B3/S23
bo$o$o5bo$6o3$4b3o$5b2o$2bo$b2o$2o$b2o4$b2o$2o$b2o$2bo$5b2o$4b3o3$6o$o
5bo$o$bo!
RLE
replicator_rle "The HighLife replicator." >REPLIC.rle
cat >VNEUMANN.rle <<'RLE'
#N Parity
x = 3, y = 3, rule = B13/S024V
3o$o$o!
RLE
printf '!Name: Glider\n.O.\n..O\nOOO\n' >GLIDER.cells
printf 'x = 300, y = 5, rule = B3/S23\n300o!\n' >BIG.rle
printf 'x = 3, y = 1, rule = B2/S34H\n3o!\n' >HEX.rle
python3 - <<'PY'
from e2e_tools import lf_bytes, write
write("GLIDER.lf", lf_bytes(0, cells={(0, 0)}))
PY
cp GLIDER.lf glider_lf.before
# Sorted: BIG, GLIDER (.lf), GLIDER (.cells), GUN, HEX, PUFFER, REPLIC, VNEUMANN.

# Each opening highlights row 0, which one click loads; other rows take two.
open_row() {
  echo "click $FILE_BUTTON"; echo "wait 500"
  row "$1"; echo "wait 300"; [ "$1" = 0 ] || { row "$1"; echo "wait 800"; }
}
{
  echo "wait 2500"
  echo "click $FILE_BUTTON"; echo "wait 500"; echo "move 200 120"; echo "shot list.png"
  echo "click 30 100 right"; echo "wait 500"
  echo "dump start.json"
  open_row 3                      # GUN: its description comes up
  echo "shot gun_description.png"
  echo "key A"; echo "wait 500"
  echo "move 300 5"; echo "dump gun.json"
  echo "key F2"; echo "wait 500"
  # GUN.lf is listed now, before GUN.rle: the rows below move down by one.
  open_row 6; echo "key A"; echo "wait 500"; echo "dump puffer.json"
  open_row 7; echo "key A"; echo "wait 500"; echo "dump replic.json"
  open_row 8; echo "key A"; echo "wait 500"; echo "dump vneumann.json"
  open_row 2; echo "key A"; echo "wait 500"; echo "dump glider.json"
  echo "key F2"; echo "wait 500"; echo "move 300 5"; echo "shot notsaved.png"; echo "key A"; echo "wait 500"
  open_row 0; echo "move 300 5"; echo "shot big.png"; echo "key A"; echo "wait 500"
  echo "dump after_big.json"
  open_row 5; echo "move 300 5"; echo "shot hex.png"; echo "key A"; echo "wait 500"
  echo "dump after_hex.json"
  echo "key F10"
} >open.txt
run_headless open 200 x

{
  echo "wait 1500"
  echo "key A"; echo "wait 500"
  echo "dump argument.json"
  echo "key F10"
} >argument.txt
run_headless argument 60 REPLIC.rle
{ echo "wait 1500"; echo "key A"; echo "wait 500"; echo "dump missing.json"; echo "key F10"; } >missing.txt
run_headless missing 60 NOSUCH.rle

python3 - <<'PY'
import os
from e2e_tools import Shot, check, dump, finish, live_cells, read_lf, rle_cells, same_region
from screen_text import disk_problem
source = os.environ["E2E_SOURCE"]

def centred(path, field_w, field_h):
    with open(path) as f:
        cells, w, h = rle_cells(f.read())
    left, top = (field_w - w) // 2, (field_h - h) // 2
    return {(x + left, y + top) for x, y in cells}

start = dump("start.json")
listing = Shot("list.png")
rows = lambda r: (88, 8 * (r + 5), 167, 8 * (r + 5) + 7)
tag = lambda r: (162, 8 * (r + 5), 167, 8 * (r + 5) + 7)
check(Shot("list.png").region(*rows(7)) != Shot("list.png").region(*rows(8)), "eight files are listed")
check(listing.region(*tag(1)) != listing.region(*tag(2)), "GLIDER as .lf and as .cells are told apart")
check(listing.region(*tag(2)) != listing.region(*tag(3)), ".cells and .rle carry different marks")

gun = dump("gun.json")
check((gun["fieldSize"], gun["fieldOriginCol"], gun["fieldOriginRow"]) == (0, 0, 0), "the gun fits the large field")
check(live_cells(gun) == centred("GUN.rle", 64, 40), "the gun's 36 cells, centred: %r" % sorted(live_cells(gun)))
check(gun["neighbourFlags"] == [1] * 8 and gun["birthFlags"] == [0, 0, 0, 1, 0, 0, 0, 0, 0]
      and gun["survivalFlags"] == [0, 0, 1, 1, 0, 0, 0, 0, 0], "Conway's rule from the header")
check(gun["patternDescription"][0] == "Gosper glider gun", "#N is the first description line: %r" % gun["patternDescription"])
check(gun["patternDescription"][1].startswith("The first known gun"), "#C follows, wrapped: %r" % gun["patternDescription"])
check(gun["currentFileName"] == "GUN.lf", "F2 saves it as GUN.lf: %r" % gun["currentFileName"])
check(gun["patternModified"] == 0 and gun["backStepCount"] == 0, "a fresh pattern")
check(not same_region(Shot("list.png"), Shot("gun_description.png"), (0, 0, 319, 199)), "the description window shows")
check(os.path.exists("GUN.lf"), "F2 wrote GUN.lf")
if os.path.exists("GUN.lf"):
    f = read_lf("GUN.lf")
    check(f["length"] == 139 + 320 + 8 and f["cells"] == live_cells(gun), "GUN.lf holds the field as loaded")

p = dump("puffer.json")
check(p["fieldSize"] == 0 and live_cells(p) == centred("PUFFER.rle", 64, 40), "the puffer, centred on the large field")
r = dump("replic.json")
check(r["birthFlags"] == [0, 0, 0, 1, 0, 0, 1, 0, 0] and r["survivalFlags"][2:4] == [1, 1], "HighLife: B36/S23")
check(live_cells(r) == centred("REPLIC.rle", 64, 40), "the replicator's cells")
v = dump("vneumann.json")
check(v["neighbourFlags"] == [0, 0, 1, 0, 0, 1, 1, 1], "von Neumann: only N, S, W and E count: %r" % v["neighbourFlags"])
check(v["birthFlags"][:5] == [0, 1, 0, 1, 0] and v["survivalFlags"][:5] == [1, 0, 1, 0, 1], "B13/S024")
g = dump("glider.json")
check(live_cells(g) == {(31, 18), (32, 19), (30, 20), (31, 20), (32, 20)}, "the plaintext glider, centred: %r" % sorted(live_cells(g)))
check(g["currentFileName"] == "", "GLIDER.lf is another pattern: nothing to save over (%r)" % g["currentFileName"])
with open("GLIDER.lf", "rb") as a, open("glider_lf.before", "rb") as b:
    check(a.read() == b.read(), "F2 left GLIDER.lf alone")

for name, shot, after in (("BIG", "big.png", "after_big.json"), ("HEX", "hex.png", "after_hex.json")):
    a = dump(after)
    check(live_cells(a) == live_cells(g) and a["currentFileName"] == g["currentFileName"]
          and a["neighbourFlags"] == g["neighbourFlags"], name + " is refused and changes nothing")
reason = (32, 32, 287, 39)
check(Shot("big.png").region(*reason) != Shot("hex.png").region(*reason),
      "the two refusals name different reasons")
check(Shot("big.png").region(32, 20, 287, 31) == Shot("hex.png").region(32, 20, 287, 31), "both under one heading")
check(disk_problem(Shot("big.png"), source)[0] == "PATTERN REFUSED!", "a refusal, not a disk problem: %r"
      % (disk_problem(Shot("big.png"), source),))
check(disk_problem(Shot("notsaved.png"), source) == ("NOTHING SAVED!", "GLIDER.LF IS ANOTHER FILE"),
      "F2 says why it saves nothing: %r" % (disk_problem(Shot("notsaved.png"), source),))

arg = dump("argument.json")
check(live_cells(arg) == centred("REPLIC.rle", 64, 40) and arg["birthFlags"][6] == 1,
      "colony REPLIC.rle opens the replicator")
check(arg["currentFileName"] == "REPLIC.lf", "and names it REPLIC.lf: %r" % arg["currentFileName"])
m = dump("missing.json")
check(live_cells(m) == set() and m["currentFileName"] == "", "a missing file opens nothing")
finish()
PY
