#!/usr/bin/env bash
# A crash keeps the work: while the pattern is modified a recovery copy stands
# in the folder (".colony-recover.PID.lf", renewed every few seconds); a kill
# leaves it, and the next start there asks "RESTORE UNSAVED PATTERN?": yes
# brings the pattern, rule, description and name back as modified (a save
# over its file then asks first), no removes the copy. A save or a normal end removes it; a copy of a window that still
# runs is not offered.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive

python3 - <<'PY'
import glob
import os
import shutil
from e2e_tools import check, live_cells, lf_bytes, read_lf
from case_runner import LIBRARY as library, START as start, WORK as work
from case_runner import ended_normally, run_table, finish_table
from clicks import QUIT_UNSAVED as quit, cell, click, row

glider_cells = {(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)}
conway = dict(neighbours=(1,) * 8, birth=(0, 0, 0, 1, 0, 0, 0, 0, 0), survival=(0, 0, 1, 1, 0, 0, 0, 0, 0))
glider = lf_bytes(0, cells=glider_cells, description=("A GLIDER", "", "", ""), **conway)
load_glider = [click("FILE_BUTTON"), "wait 500", row(0), "wait 800", "key A", "wait 500"]
edited = load_glider + [cell(10, 10), "wait 300", click("BIRTH_DIGIT", 6), "wait 300"]

def copies(folder):
    return sorted(os.path.basename(p) for p in glob.glob(os.path.join(folder, ".colony-recover.*.lf")))

def killed_check(r):
    check(r.status == -9, "the first window was killed: %r" % r.status)
    check(len(copies(r.folder)) == 1, "and left its recovery copy: %r" % r.listing())

def with_copy(folder):
    """The glider and the copy that the killed window left."""
    left = os.path.join(work, "killed")
    for name in copies(left):
        shutil.copy(os.path.join(left, name), folder)

def restored_check(r):
    ended_normally(r, "restored")
    d = r.dump("restored.json")
    check(live_cells(d) == glider_cells | {(10, 10)}, "the cells came back: %r" % sorted(live_cells(d)))
    check(d["birthFlags"][6] == 1 and d["birthFlags"][3] == 1, "with the rule as edited")
    check(d["patternDescription"][0] == "A GLIDER" and d["currentFileName"] == "GLIDER.lf",
          "its description and name: %r %r" % (d["patternDescription"][0], d["currentFileName"]))
    check(d["patternModified"] == 1, "as modified")
    check((10, 10) in read_lf(r.path("GLIDER.lf"))["cells"], "F2 then saved it")
    check(copies(r.folder) == [], "the copy went: %r" % r.listing())

cases = [
    dict(name="killed", library=library, files={"GLIDER.lf": glider},
         probes={"killed.json": lambda process: process.kill()},
         lines=start + edited + ["wait 4000", "dump killed.json", "wait 1000"],
         check=killed_check),
    dict(name="restore-yes", library=library, files={"GLIDER.lf": glider}, setup=with_copy,
         lines=start + [click("RESTORE_YES"), "wait 800", "key A", "wait 500", "move 300 5", "dump restored.json",
                        # The file may have changed since the killed window loaded it: F2 asks.
                        "key F2", "wait 500", click("OVERWRITE_YES"), "wait 800", "key F10", "wait 300"],
         check=restored_check),
    dict(name="restore-no", library=library, files={"GLIDER.lf": glider}, setup=with_copy,
         lines=start + [click("RESTORE_NO"), "wait 800", "move 300 5", "dump after.json"] + quit,
         check=lambda r: (ended_normally(r, "restore no"),
                          check(live_cells(r.dump("after.json")) == set() and r.dump("after.json")["patternModified"] == 0,
                                "no: the editor starts empty"),
                          check(copies(r.folder) == [], "and the copy went: %r" % r.listing()))),
    dict(name="normal-end-removes", library=library, files={"GLIDER.lf": glider},
         probes={"editing.json": lambda process: None},
         lines=start + edited + ["wait 4000", "dump editing.json"] + quit,
         check=lambda r: (ended_normally(r, "a normal end"),
                          check(copies(r.folder) == [], "a normal end leaves no copy: %r" % r.listing()))),
    dict(name="save-removes", library=library, files={"GLIDER.lf": glider},
         lines=start + edited + ["wait 4000", "key F2", "wait 500", "dump saved.json", "wait 4000", "dump later.json",
                                 "key F10", "wait 300"],
         probes={"saved.json": lambda process: None},
         check=lambda r: (ended_normally(r, "after a save"),
                          check(copies(r.folder) == [], "no copy after the save: %r" % r.listing()))),
    dict(name="running-window-not-offered", library=library,
         files={".colony-recover.%d.lf" % os.getpid(): b"COLONY RECOVERY\n\n" + lf_bytes(0, cells={(3, 3)})},
         lines=start + ["move 300 5", "dump started.json", "key F10", "wait 300"],
         check=lambda r: (ended_normally(r, "a copy of a live window"),
                          check(live_cells(r.dump("started.json")) == set(), "is not offered"),
                          check(r.exists(".colony-recover.%d.lf" % os.getpid()), "and stays"))),
]
finish_table(run_table(work, cases))
PY
