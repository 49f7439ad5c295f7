#!/usr/bin/env bash
# The clipboard and dropped files on the headless runner: Ctrl+C puts the
# field on the clipboard as lftool to-rle writes it; Ctrl+V places a pasted
# RLE or plaintext pattern where the pointer puts its rectangle, ORs it in with
# a left click and takes its rule only into an empty field; a right click
# cancels; text that is no pattern, or a pattern larger than the field, is
# refused on a message and changes nothing; Ctrl+V does nothing during a run.
# A pattern file dropped on the window opens as from the selector, after the
# "Save changes?" question when the pattern is modified.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive
private_tmpdir

replicator_rle "HighLife's replicator, as the LifeWiki gives it." >replicator.rle
printf '!Name: Glider\n.O.\n..O\nOOO\n' >glider.cells
printf 'Hello, this is no pattern.\n' >words.txt
printf 'x = 70, y = 1, rule = B3/S23\n70o!\n' >wide.rle
gosper_gun_rle >GUN.rle

{
  echo "wait 2500"
  echo "clip replicator.rle"
  echo "key CTRL+V"; echo "move 150 80"; echo "wait 300"
  echo "shot placing.png"
  echo "click 150 80"; echo "wait 300"              # the pointer's cell (36, 17): the box from (34, 15)
  echo "move 300 5"; echo "dump replicator.json"
  echo "clip glider.cells"
  echo "key CTRL+V"; echo "move 30 30"; echo "wait 300"
  echo "click 30 30"; echo "wait 300"               # cell (6, 4): the box from (5, 3)
  echo "move 300 5"; echo "dump glider.json"
  echo "key CTRL+V"; echo "move 200 150"; echo "wait 300"
  echo "click 200 150 right"; echo "wait 300"
  echo "move 300 5"; echo "dump cancelled.json"
  echo "key CTRL+C"; echo "wait 100"
  echo "clipdump copied.rle"
  echo "clip words.txt"
  echo "key CTRL+V"; echo "wait 300"; echo "move 300 5"; echo "shot words.png"
  echo "key A"; echo "wait 300"; echo "dump words.json"
  echo "clip wide.rle"
  echo "key CTRL+V"; echo "wait 300"; echo "move 300 5"; echo "shot wide.png"
  echo "key A"; echo "wait 300"; echo "dump wide.json"
  echo "clip glider.cells"
  echo "click $RUN_BUTTON"; echo "wait 300"
  echo "key CTRL+V"; echo "wait 300"
  echo "dump running.json"
  echo "click $RUN_BUTTON"; echo "wait 500"        # stop
  echo "drop GUN.rle"; echo "wait 500"
  echo "move 300 5"; echo "shot question.png"
  echo "click $SAVE_CHANGES_NO"; echo "wait 500"   # nothing saved
  echo "key A"; echo "wait 500"                     # the gun's description
  echo "dump dropped.json"
  echo "click $FILE_BUTTON"; echo "wait 500"
  echo "drop replicator.rle"; echo "wait 500"       # the selector is open: not taken
  echo "click 30 100 right"; echo "wait 500"
  echo "dump selector.json"
  echo "key F10"
} >clip.txt
run_headless clip 200 x

python3 - <<'PY'
from e2e_tools import Shot, check, dump, finish, live_cells, rle_cells, same_region

with open("replicator.rle") as f:
    rep, _, _ = rle_cells(f.read())
rep_at = {(x + 34, y + 15) for x, y in rep}
glider_at = {(6, 3), (7, 4), (5, 5), (6, 5), (7, 5)}

r = dump("replicator.json")
check(live_cells(r) == rep_at, "the replicator lands where its box was: %r" % sorted(live_cells(r)))
check(r["birthFlags"] == [0, 0, 0, 1, 0, 0, 1, 0, 0], "an empty field takes its rule (B36/S23): %r" % r["birthFlags"])
check(r["patternModified"] == 1, "a paste modifies the pattern")
g = dump("glider.json")
check(live_cells(g) == rep_at | glider_at, "the glider is ORed in beside it: %r" % sorted(live_cells(g) - rep_at))
check(g["birthFlags"] == r["birthFlags"], "into a field with cells the rule stays")
check(live_cells(dump("cancelled.json")) == live_cells(g), "a right click cancels the paste")

with open("copied.rle") as f:
    text = f.read()
cells, w, h = rle_cells(text)
check("x = 64, y = 40, rule = B36/S23:T64,40" in text, "Ctrl+C writes the field with its rule: %r" % text[:80])
check(cells == live_cells(g), "and its cells")

for name in ("words", "wide"):
    check(live_cells(dump(name + ".json")) == live_cells(g), name + ": nothing changes")
heading = (32, 20, 287, 31)
check(Shot("words.png").region(*heading) == Shot("wide.png").region(*heading)
      and Shot("words.png").region(*heading) != Shot("placing.png").region(*heading), "text that is no pattern says so")
check(Shot("words.png").region(32, 32, 287, 39) != Shot("wide.png").region(32, 32, 287, 39),
      "a pattern wider than the field says why")

check(dump("running.json")["runStopRequested"] == 0, "Ctrl+V during a run leaves the run going")

d = dump("dropped.json")
check(not same_region(Shot("placing.png"), Shot("question.png"), (40, 60, 250, 110)),
      "a modified pattern asks about its changes before a drop")
check(d["patternDescription"][0] == "Gosper glider gun" and len(live_cells(d)) == 36, "the dropped gun opens")
check(d["currentFileName"] == "GUN.lf" and d["patternModified"] == 0, "named GUN.lf, not modified: %r" % d["currentFileName"])
s = dump("selector.json")
check(live_cells(s) == live_cells(d), "a drop while the selector is open is not taken")
finish()
PY
