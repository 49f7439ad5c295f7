#!/usr/bin/env bash
# Two windows on one folder lose nothing: a cut in one keeps the slot that the
# other stored since it read the slot file; a save over a pattern that the
# other window saved since this one loaded it asks before it replaces it
# (F2 and the save-changes question alike), and no keeps the other's save.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive

python3 - <<'PY'
import os
import subprocess
from e2e_tools import check, live_cells, lf_bytes, read_lf, parse_lf
from case_runner import LIBRARY as library, SOURCE as source, START as start, WORK as work
from case_runner import ended_normally, run_table, finish_table
from clicks import QUIT_UNSAVED as quit, cell, click, row
from screen_text import text_on

glider_cells = {(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)}
glider = lf_bytes(0, cells=glider_cells)
load_row0 = [click("FILE_BUTTON"), "wait 500", row(0), "wait 800"]
look = ["move 150 150", "wait 100"]

def other_window(name, lines):
    """A probe: a second run of the program in the case's folder, start to end."""
    def probe(process):
        folder = os.path.join(work, name)
        script = folder + ".out/other.txt"
        with open(script, "w") as f:
            f.write("\n".join(start + lines) + "\n")
        done = subprocess.run([os.environ["E2E_PROGRAM"], "--script", script, "--max-seconds", "60", "--", "x"],
                              cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
        with open(folder + ".out/other.status", "w") as f:
            f.write("%d\n%s" % (done.returncode, done.stderr.decode()[-300:]))
    return probe

def other_ended(r):
    with open(r.folder + ".out/other.status") as f:
        status = f.read()
    check(status.startswith("1\n"), "the other window ran to its end: %r" % status)

def slot_cells(data, k):
    """The live cells of slot k in a slot file's bytes."""
    block = data[2 + 324 * k: 2 + 324 * k + 320]
    return {(16 * w + b, j) for j in range(40) for w in range(4)
            for b in range(16) if (block[2 * (4 * j + w)] | block[2 * (4 * j + w) + 1] << 8) & (0x8000 >> b)}

def asked_about(r, shot, name):
    seen = text_on(r.shot(shot), 111, 52, len(name), source)
    check(seen.upper() == name, "the overwrite question names %s: %r" % (name, seen))

cases = [
    dict(name="cut-keeps-the-others-slot", library=library,
         probes={"choosing.json": other_window("cut-keeps-the-others-slot",
                 [cell(20, 20), "wait 300", click("CUT_BUTTON"), "wait 800", click("SLOT", 3), "wait 1500"]
                 + quit)},
         lines=start + [cell(5, 5), "wait 300", click("CUT_BUTTON"), "wait 800", "dump choosing.json",
                        click("SLOT", 0), "wait 1500"] + quit,
         check=lambda r: (ended_normally(r, "the first window"), other_ended(r),
                          check(slot_cells(r.read("fr0$$$@.lf#"), 0) == {(5, 5)}, "slot 0 holds this window's cut"),
                          check(slot_cells(r.read("fr0$$$@.lf#"), 3) == {(20, 20)},
                                "slot 3 still holds the other window's: %r" % sorted(slot_cells(r.read("fr0$$$@.lf#"), 3))))),
    dict(name="f2-asks-after-the-others-save", library=library, files={"GLIDER.lf": glider},
         probes={"edited.json": other_window("f2-asks-after-the-others-save",
                 load_row0 + [cell(20, 20), "wait 300", "key F2", "wait 500", "key F10", "wait 300"])},
         lines=start + load_row0 + [cell(10, 10), "wait 300", "dump edited.json", "key F2", "wait 500"] + look
               + ["shot asked.png", click("OVERWRITE_NO"), "wait 800", "dump kept.json",
                  "key F10", "wait 300", click("SAVE_CHANGES_YES"), "wait 500"] + look
               + ["shot asked-again.png", click("OVERWRITE_YES"), "wait 1000"],
         check=lambda r: (ended_normally(r, "the first window"), other_ended(r),
                          asked_about(r, "asked.png", "GLIDER"), asked_about(r, "asked-again.png", "GLIDER"),
                          check(r.dump("kept.json")["patternModified"] == 1, "no left the work unsaved"),
                          check(read_lf(r.path("GLIDER.lf"))["cells"] == glider_cells | {(10, 10)},
                                "yes at last saved this window's pattern: %r" % sorted(read_lf(r.path("GLIDER.lf"))["cells"])))),
    dict(name="no-keeps-the-others-save", library=library, files={"GLIDER.lf": glider},
         probes={"edited.json": other_window("no-keeps-the-others-save",
                 load_row0 + [cell(20, 20), "wait 300", "key F2", "wait 500", "key F10", "wait 300"])},
         lines=start + load_row0 + [cell(10, 10), "wait 300", "dump edited.json", "key F2", "wait 500",
                                    click("OVERWRITE_NO"), "wait 800"] + quit,
         check=lambda r: (ended_normally(r, "the first window"), other_ended(r),
                          check(read_lf(r.path("GLIDER.lf"))["cells"] == glider_cells | {(20, 20)},
                                "the other window's save is kept"))),
    dict(name="unchanged-file-saves-without-asking", library=library, files={"GLIDER.lf": glider},
         lines=start + load_row0 + [cell(10, 10), "wait 300", "key F2", "wait 500", cell(11, 11), "wait 300",
                                    "key F2", "wait 500", "key F10", "wait 300", "dump asked.json"],
         check=lambda r: (ended_normally(r, "two saves in a row"),
                          check(read_lf(r.path("GLIDER.lf"))["cells"] == glider_cells | {(10, 10), (11, 11)},
                                "a file only this window saved is saved again without a question"))),
]
finish_table(run_table(work, cases))
PY
