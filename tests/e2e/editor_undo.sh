#!/usr/bin/env bash
# Undo and redo, random soups and the title's status line on the headless
# runner. A table of edits, each followed by Ctrl+Z and Ctrl+Y: the undo
# brings back the cells, the rule, the description and the modified mark as
# they were before the edit, the redo those after it; STEP and BACK are kept
# too, so that the undo goes past them. A new edit after an undo
# forgets the redo; Ctrl+Z does nothing during a run. Ctrl+R fills the field at
# 50 %, Ctrl+Shift+R moves to 65 % and fills again, and a script's soups are
# the same on every run. The title tells the name, the mark, the generation and
# the population during a run, "saved" after F2, and undo back to the saved
# state clears the mark.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive
private_tmpdir

printf 'x = 3, y = 3, rule = B36/S23\nbo$2bo$3o!\n' >glider.rle
"$build/lftool" from-rle glider.rle -o GLIDER.lf --size large || die "lftool from-rle failed"

python3 - <<'PY'
import json, os, subprocess
from clicks import PLACES, at, cell, click, conway_rule, QUIT_UNSAVED
from e2e_tools import check, dump, finish, live_cells

program = os.environ["E2E_PROGRAM"]
y100 = PLACES["FIELD_Y1"] + 4 * 22 + 1

# Each row: its name, the runner lines of the edit and how many edits they
# make (as many undos and redos follow). Rows follow one another, each starting
# from the state the row before left after its redo.
EDITS = [
    ("click", [cell(3, 3)]),
    ("drag", ["drag 30 %d 70 %d" % (y100, y100)]),
    ("neighbour lamp", [click("NEIGHBOUR_TOGGLE", 0)]),
    ("birth digit", [click("BIRTH_DIGIT", 3)]),
    ("survival digit", [click("SURVIVAL_DIGIT", 2)]),
    ("clear", [click("CLEAR_BUTTON"), "wait 300"]),
    # Into an empty field Ctrl+V takes the pattern's rule too.
    ("clipboard paste", ["clip glider.rle", "key CTRL+V", "move 150 80", "wait 300",
                         "click 150 80", "wait 300"]),
    ("slot paste", [click("PASTE_BUTTON"), "wait 500", click("SLOT", 3), "wait 1000"]),
    ("description", [click("DESCRIPTION_BUTTON"), "wait 500", "type undo me",
                     "key ENTER", "key ENTER", "key ENTER", "key ENTER", "wait 1000"]),
    ("soup", ["key CTRL+R"]),
    ("soup at the next density", ["key CTRL+SHIFT+R"]),
    ("kept run", ["key F7", click("RUN_BUTTON"), "wait 1000", click("RUN_BUTTON"), "wait 500",
                  "key F7"]),
    # A rule digit during a run is an edit of its own, not part of the run's.
    ("digit during a kept run", ["key F7", click("RUN_BUTTON"), "wait 500",
                                 click("SURVIVAL_DIGIT", 5), "wait 500", click("RUN_BUTTON"),
                                 "wait 500", "key F7"], 2),
    # STEP and BACK are no edits, but the undo keeps them so that it can go past them.
    ("step", [click("STEP_BUTTON"), "wait 300"]),
    ("back step", [click("BACKSTEP_BUTTON"), "wait 300"]),  # the step of the row before
]

def settle(name):
    return ["move 300 5", "wait 200", "dump %s.json" % name]

lines = ["wait 2500"]
# Slot 3 gets a small shape for the slot paste; the cut is no edit.
lines += [cell(40, 30), cell(41, 30), cell(42, 31), click("CUT_BUTTON"), "wait 500",
          click("SLOT", 3), "wait 1500"] + settle("r0_before")
for i, (name, edit, *count) in enumerate(EDITS):
    n = count[0] if count else 1
    if i:
        lines += settle("r%d_before" % i)
    lines += edit + settle("r%d_edit" % i)
    lines += ["key CTRL+Z"] * n + settle("r%d_undo" % i)
    lines += ["key CTRL+Y"] * n + settle("r%d_redo" % i)
# Past a step: the edit before it comes back exactly.
lines += [cell(50, 5), click("STEP_BUTTON"), "wait 300"] + settle("stepped")
lines += ["key CTRL+Z", "key CTRL+Z"] + settle("before_step_edit")
lines += ["key CTRL+Y", "key CTRL+Y"] + settle("stepped_again")
# Ctrl+Shift+Z redoes too; a new edit after an undo forgets the redo.
lines += ["key CTRL+Z", "key CTRL+SHIFT+Z"] + settle("shift_redo")
lines += ["key CTRL+Z", cell(60, 0)] + settle("new_edit")
lines += ["key CTRL+Y"] + settle("no_redo")
# During a run Ctrl+Z does nothing: the run puts the field back, the cell stays.
lines += [conway_rule()[0], click("RUN_BUTTON"), "wait 300", "key CTRL+Z", "wait 300"]
lines += settle("undo_running")
lines += [click("RUN_BUTTON"), "wait 500"] + settle("after_run")
# A soup once more at the density last chosen.
lines += ["key CTRL+R"] + settle("soup_again")
lines += QUIT_UNSAVED
with open("undo.txt", "w") as f:
    f.write("\n".join(lines) + "\n")

def run(script, out, *args):
    os.makedirs(out, exist_ok=True)
    r = subprocess.run([program, "--script", os.path.abspath(script), "--max-seconds", "300", "--",
                        *args], cwd=out, capture_output=True, text=True, timeout=300)
    check(r.returncode == 1, "%s: the program ends normally (status %d): %s"
          % (script, r.returncode, r.stderr[-300:]))

for folder in ("first", "second"):
    os.makedirs(folder, exist_ok=True)
    for name in ("lib.lib", "glider.rle"):
        os.link(name, os.path.join(folder, name))
    run("undo.txt", folder, "x")

def state(name, folder="first"):
    return dump(os.path.join(folder, name + ".json"))

KEYS = ("cells", "neighbourFlags", "birthFlags", "survivalFlags", "patternDescription",
        "patternModified", "patternGeneration")

def differences(a, b):
    return [k for k in KEYS if a[k] != b[k]]

for i, (name, *_) in enumerate(EDITS):
    before, edit = state("r%d_before" % i), state("r%d_edit" % i)
    undo, redo = state("r%d_undo" % i), state("r%d_redo" % i)
    check(differences(before, edit), "%s: the edit changes something" % name)
    check(not differences(before, undo), "%s: the undo brings back %s" % (name, differences(before, undo)))
    check(not differences(edit, redo), "%s: the redo brings back %s" % (name, differences(edit, redo)))

paste_edit = state("r6_edit")
check(paste_edit["birthFlags"][6] == 1 and state("r6_undo")["birthFlags"][6] == 0,
      "the paste's rule comes and goes with it")
check(state("r8_edit")["patternDescription"][0] == "UNDO ME" or
      state("r8_edit")["patternDescription"][0].lower() == "undo me", "the description was typed")
for i in (11, 13, 14):
    check(state("r%d_edit" % i)["patternModified"] == state("r%d_before" % i)["patternModified"],
          "%s leaves the mark as it was" % EDITS[i][0])

last = len(EDITS) - 1
check(not differences(state("before_step_edit"), state("r%d_redo" % last)),
      "two undos go past the step and the cell before it")
check(not differences(state("stepped_again"), state("stepped")), "two redos come back")
check(not differences(state("shift_redo"), state("stepped")), "Ctrl+Shift+Z redoes")
check(not differences(state("no_redo"), state("new_edit")), "nothing to redo after a new edit")
check(live_cells(state("new_edit")) != live_cells(state("stepped")), "the new edit is there")
running = state("undo_running")
check(running["runStopRequested"] == 0, "the run went on")
check(live_cells(state("after_run")) == live_cells(state("new_edit")),
      "Ctrl+Z during a run undid nothing: the field came back as the run found it")

area = 64 * 40
soup, denser, again = state("r9_edit"), state("r10_edit"), state("soup_again")
for s, density, what in ((soup, 0.50, "Ctrl+R"), (denser, 0.65, "Ctrl+Shift+R"),
                         (again, 0.65, "Ctrl+R after Ctrl+Shift+R")):
    share = len(live_cells(s)) / area
    check(abs(share - density) < 0.04, "%s fills %.0f %%, got %.3f" % (what, density * 100, share))
check(live_cells(denser) != live_cells(again), "two soups differ")
for name in ("r9_edit", "r10_edit", "soup_again"):
    check(state(name)["cells"] == state(name, "second")["cells"], "%s: a script's soup is the same every run" % name)

# The title: the name with its mark, "saved" after F2, the pattern's generation
# and the population, during a run too. The generation is the pattern's on
# screen: back with BACK, a run put back and an undo, 0 after a load; the
# dump's "generation" counts on since start.
title_lines = ["wait 3000", "key ENTER", "wait 500"]  # the pattern's description window, if any
title_lines += settle("loaded")
title_lines += [cell(30, 30)] + settle("modified")
title_lines += ["key F2", "wait 100"] + settle("saved")
title_lines += ["wait 3000"] + settle("saved_later")
title_lines += ["key CTRL+Z"] + settle("undone_past_save")
title_lines += ["key CTRL+Y"] + settle("redone_to_save")
title_lines += [click("RUN_BUTTON"), "wait 1000", "dump running.json", click("RUN_BUTTON"), "wait 500"]
title_lines += settle("after_put_back_run")
title_lines += [click("STEP_BUTTON"), "wait 300", click("STEP_BUTTON"), "wait 300",
                click("BACKSTEP_BUTTON"), "wait 300"] + settle("step_step_back")
title_lines += ["key F7", click("RUN_BUTTON"), "wait 1000", click("RUN_BUTTON"), "wait 500",
                "key F7"] + settle("kept_run")
title_lines += ["key CTRL+Z"] + settle("kept_run_undone")
title_lines += ["key CTRL+Y"] + settle("kept_run_redone")
title_lines += ["drop GLIDER.lf", "wait 500"] + settle("loaded_again")
title_lines += ["key F10", "wait 500"]
with open("title.txt", "w") as f:
    f.write("\n".join(title_lines) + "\n")
os.makedirs("title", exist_ok=True)
for name in ("lib.lib", "GLIDER.lf"):
    os.link(name, os.path.join("title", name))
run("title.txt", "title", "GLIDER.lf")

D = " \u2014 "
def title_of(name):
    return dump(os.path.join("title", name + ".json"))

kept = title_of("kept_run")["patternGeneration"]
for name, mark, saved, shown in (("loaded", "", False, 0), ("modified", "*", False, 0),
                                 ("saved", "", True, 0), ("saved_later", "", False, 0),
                                 ("undone_past_save", "*", False, 0), ("redone_to_save", "", False, 0),
                                 ("after_put_back_run", "", False, 0), ("step_step_back", "", False, 1),
                                 ("kept_run", "", False, kept), ("kept_run_undone", "", False, 1),
                                 ("kept_run_redone", "", False, kept), ("loaded_again", "", False, 0)):
    s = title_of(name)
    check(s["patternGeneration"] == shown, "%s: the pattern's generation is %d, expected %d"
          % (name, s["patternGeneration"], shown))
    expected = "Colony" + D + "GLIDER" + mark + (D + "saved" if saved else "") + D + \
        "generation %d" % shown + D + "population %d" % len(live_cells(s))
    check(s["title"] == expected, "%s: the title is %r, expected %r" % (name, s["title"], expected))
    check(s["population"] == len(live_cells(s)), "%s: the population counts the live cells" % name)
    check(s["patternModified"] == (1 if mark else 0), "%s: the modified mark" % name)
check(kept > 11, "a kept run counts on from the step before it: %d" % kept)
check(title_of("loaded_again")["generation"] > kept, "the dump's generation counts on since start")
r = title_of("running")
check(r["generation"] > 10 and r["title"].endswith(D + "generation %d" % r["generation"] + D +
      "population %d" % r["population"]), "during a run the title counts: %r" % r["title"])
check(r["population"] == len(live_cells(r)), "the population during a run")
finish()
PY
status=$?
exit $status
