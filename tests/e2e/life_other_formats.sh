#!/usr/bin/env bash
# The other Life programs' formats in the editor, by every route: the file
# selector lists macrocell (marked M), Life 1.05/1.06 (L) and gzip-compressed
# patterns and opens each centred by its live cells; a pattern for another
# torus says so in its description's last line, one that fits only turned is
# turned, a LifeHistory one keeps its live states; opening a text pattern
# starts from an empty grid; `colony FILE` and a dropped file that is no
# pattern say NOT A PATTERN FILE; the clipboard takes a macrocell text; and
# Ctrl+I shows what the field does, in the box and in the dump.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive
private_tmpdir

printf '[M2] (by hand)\n#R B3/S23\n#C A glider\n.*$..*$***$\n4 1 0 0 0\n' >GLIDERM.mc
printf '#Life 1.05\n#D Blinker\n#N\n#P -1 0\n***\n' >BLINK.lif
printf '#Life 1.06\n0 0\n1 0\n0 1\n1 1\n' >BLOCK.life
gosper_gun_rle "#C compressed" | gzip -c >GUNZ.rle.gz
printf '#N Torus\nx = 72, y = 48, rule = B3/S23:T72,48\nbo$2bo$3o!\n' >TORUS.rle
printf 'x = 85, y = 164, rule = B3/S23\no163$84bo!\n' >TALL.rle
printf 'x = 5, y = 1, rule = LifeHistory\nABCDE!\n' >HIST.rle
printf 'some notes, no pattern\n' >NOTES.txt
printf 'PK\003\004 not a pattern' >ARCHIVE.zip
printf '#Life 1.06\n0 0\n' >ZZ.lif
cp GLIDERM.mc clip.mc
# Sorted: BLINK (L), BLOCK (L), GLIDERM (M), GUNZ (R), HIST, TALL, TORUS, ZZ (L), clip (M).

open_row() {
  echo "click $FILE_BUTTON"; echo "wait 500"
  row "$1"; echo "wait 300"; [ "$1" = 0 ] || { row "$1"; echo "wait 800"; }
  echo "key A"; echo "wait 500"
}
{
  echo "wait 2500"
  echo "click $FILE_BUTTON"; echo "wait 500"; echo "move 200 120"; echo "shot list.png"
  echo "click 30 100 right"; echo "wait 500"
  open_row 0; echo "dump blink.json"
  open_row 1; echo "dump block.json"
  open_row 3; echo "dump gun.json"
  open_row 4; echo "dump hist.json"
  open_row 6; echo "dump torus.json"
  open_row 5; echo "dump tall.json"
  open_row 2; echo "dump glider.json"
  # The grid is the glider's alone: the tall pattern's cells do not come back.
  echo "click $SMALL_BUTTON"; echo "wait 500"; echo "dump grown.json"
  echo "click $LARGE_BUTTON"; echo "wait 500"; echo "move 100 100"; echo "wait 100"; echo "click 100 100"
  echo "wait 500"
  echo "key CTRL+I"; echo "wait 500"; echo "shot identify.png"; echo "key A"; echo "wait 500"
  echo "dump identified.json"
  echo "click 30 30"; echo "wait 300"  # a change
  # Even after a change, no question about the pattern: the file says first that it is none.
  echo "drop ARCHIVE.zip"; echo "wait 500"; echo "shot dropped.png"; echo "key A"; echo "wait 500"
  echo "dump after_drop.json"
  echo "clip clip.mc"; echo "key CTRL+V"; echo "wait 300"; echo "move 60 60"; echo "wait 100"
  echo "click 60 60"; echo "wait 500"; echo "dump pasted.json"
  quit_unsaved
} >formats.txt
run_headless formats 200 x

{ echo "wait 2500"; echo "shot notes.png"; echo "key A"; echo "wait 500"; echo "dump notes.json"; echo "key F10"; } >notes.txt
run_headless notes 60 NOTES.txt

python3 - <<'PY'
import os
from e2e_tools import Shot, check, dump, finish, live_cells
from screen_text import disk_problem

source = os.environ["E2E_SOURCE"]
listing = Shot("list.png")
tag = lambda r: tuple(map(tuple, listing.region(162, 8 * (r + 5), 167, 8 * (r + 5) + 7)))
check(tag(1) == tag(7), "both Life files carry one mark")
check(tag(2) == tag(8), "as both macrocell files do")
check(len({tag(1), tag(2), tag(3)}) == 3, "Life, macrocell and RLE marks differ")
check(tag(2) != tag(9), "a row without a file has no mark")

def centred(cells, w, h, field_w, field_h):
    left, top = (field_w - w) // 2, (field_h - h) // 2
    return {(x + left, y + top) for x, y in cells}

glider = {(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)}
b = dump("blink.json")
check(live_cells(b) == centred({(0, 0), (1, 0), (2, 0)}, 3, 1, 64, 40), "Life 1.05 blinker: %r" % sorted(live_cells(b)))
check(b["patternDescription"][0] == "Blinker" and b["birthFlags"][3] == 1, "its #D line and #N rule")
check(live_cells(dump("block.json")) == centred({(0, 0), (1, 0), (0, 1), (1, 1)}, 2, 2, 64, 40), "Life 1.06 block")
gun = dump("gun.json")
check(len(live_cells(gun)) == 36 and gun["patternDescription"][0] == "Gosper glider gun", "the gzip'd gun opens")
h = dump("hist.json")
check(live_cells(h) == centred({(0, 0), (2, 0), (4, 0)}, 5, 1, 64, 40), "LifeHistory: states A, C, E live")
check(h["patternDescription"][0] == "HISTORY STATES DROPPED", "and says so: %r" % h["patternDescription"])
t = dump("torus.json")
check(t["fieldSize"] == 1 and live_cells(t) == centred(glider, 72, 48, 128, 81), "72x48 opens on 128x81")
check(t["patternDescription"][:2] == ["Torus", "TORUS 72X48 ON 128X81"], "and says so: %r" % t["patternDescription"])
tall = dump("tall.json")
check(tall["fieldSize"] == 2 and live_cells(tall) == {(209, 38), (46, 122)}, "85x164 opens turned: %r" % sorted(live_cells(tall)))
check(tall["patternDescription"][0] == "TURNED A QUARTER", "and says so")
g = dump("glider.json")
check(g["fieldSize"] == 0 and live_cells(g) == centred(glider, 3, 3, 64, 40), "the macrocell glider")
check(g["currentFileName"] == "GLIDERM.lf", "saved as GLIDERM.lf: %r" % g["currentFileName"])
grown = dump("grown.json")
check(grown["fieldSize"] == 2 and live_cells(grown) == live_cells(g), "the grown field holds the glider alone: %r"
      % sorted(live_cells(grown)))
i = dump("identified.json")
check(i["identify"] == "spaceship, period 4, moves (1,1)", "Ctrl+I names the glider: %r" % i["identify"])
check(disk_problem(Shot("identify.png"), source) == ("spaceship, period 4,", "moves (1,1)"),
      "in the box: %r" % (disk_problem(Shot("identify.png"), source),))
check(live_cells(i) == live_cells(g), "and leaves the field as it was")
p = dump("pasted.json")
check(len(live_cells(p)) == 11, "a macrocell text pastes: %d cells" % len(live_cells(p)))
check(disk_problem(Shot("dropped.png"), source) == ("DISK PROBLEM!", "NOT A PATTERN FILE"),
      "a dropped .zip: %r" % (disk_problem(Shot("dropped.png"), source),))
check(live_cells(dump("after_drop.json")) == live_cells(g) | {(6, 4)}, "and nothing changes")
check(disk_problem(Shot("notes.png"), source) == ("DISK PROBLEM!", "NOT A PATTERN FILE"),
      "colony NOTES.txt: %r" % (disk_problem(Shot("notes.png"), source),))
check(live_cells(dump("notes.json")) == set(), "and nothing opens")
finish()
PY
