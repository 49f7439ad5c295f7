#!/usr/bin/env bash
# Files and clipboard text that would hang the program or mislead it: a FIFO
# or device named as a pattern (dropped, named on the command line, swapped
# in after the file list was made, or in the slot file's place) is refused as
# CANNOT READ FILE at once; 4 MB of name and comment lines open at once; 64 MB
# of clipboard text is refused as too large; a text file with no cells (empty,
# comments only, caught half-written) and a .lf longer than any is no pattern
# file; a byte-order mark is passed over; multi-state cells and patterns too
# large are refused under PATTERN REFUSED!, not DISK PROBLEM!.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive

python3 - <<'PY'
import os
from e2e_tools import check, live_cells, lf_bytes
from case_runner import LIBRARY as library, START as start, WORK as work
from case_runner import ended_normally, run_table, finish_table
from clicks import QUIT_UNSAVED as quit, click, row

look = ["move 150 150", "wait 100"]
def shot_then_click(name): return look + ["shot " + name, "click 150 150", "wait 500"]
glider_rle = b"#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n"
glider_cells = {(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)}
fifo = lambda name: (lambda f: os.mkfifo(os.path.join(f, name)))

def problem(r, shot, heading, reason, what):
    got = r.problem(shot)
    check(got == (heading, reason), "%s: %s %s, saw %r" % (what, heading, reason, got))

def unchanged(r, name, what):
    check(live_cells(r.dump(name)) == set() and r.dump(name)["currentFileName"] == "",
          "%s: the editor is as it was" % what)

# 3.9 MB of alternating name and comment lines before a glider, just within
# what a pattern file may hold.
many_names = b"".join(b"#N n%d\n#C comment\n" % i for i in range(184000)) + glider_rle
assert 3900000 < len(many_names) < 4 << 20, len(many_names)

def swap_for_fifo(folder):
    def probe(process):
        os.remove(os.path.join(folder, "SWAP.rle"))
        os.mkfifo(os.path.join(folder, "SWAP.rle"))
    return probe

def refused(name, text, heading, reason):
    return dict(name="refused-" + name.split(".")[0].lower(), library=library, files={name: text},
                args=(name,), lines=start + shot_then_click("refused.png") + ["dump after.json"] + quit,
                check=lambda r: (ended_normally(r, name), problem(r, "refused.png", heading, reason, name),
                                 unchanged(r, "after.json", name)))

cases = [
    dict(name="fifo-dropped", library=library, setup=fifo("F.rle"),
         lines=start + ["drop F.rle", "wait 300"] + shot_then_click("fifo.png") + ["dump after.json"] + quit,
         check=lambda r: (ended_normally(r, "a dropped FIFO"),
                          problem(r, "fifo.png", "DISK PROBLEM!", "CANNOT READ FILE", "a dropped FIFO"),
                          unchanged(r, "after.json", "a dropped FIFO"))),
    dict(name="fifo-argument", library=library, setup=fifo("F.lf"), args=("F.lf",),
         lines=start + shot_then_click("fifo.png") + quit,
         check=lambda r: (ended_normally(r, "a FIFO named on the command line"),
                          problem(r, "fifo.png", "DISK PROBLEM!", "CANNOT READ FILE", "colony F.lf"))),
    dict(name="device-dropped", library=library,
         setup=lambda f: os.symlink("/dev/zero", os.path.join(f, "Z.cells")),
         lines=start + ["drop Z.cells", "wait 300"] + shot_then_click("device.png") + quit,
         check=lambda r: (ended_normally(r, "a device"),
                          problem(r, "device.png", "DISK PROBLEM!", "CANNOT READ FILE", "/dev/zero as Z.cells"))),
    dict(name="fifo-swapped-in", library=library, files={"SWAP.rle": glider_rle},
         probes={"listed.json": None},  # filled below with the case's folder
         lines=start + [click("FILE_BUTTON"), "wait 500", "dump listed.json", row(0), "wait 800"]
               + shot_then_click("swapped.png") + ["dump after.json"] + quit,
         check=lambda r: (ended_normally(r, "a FIFO swapped in after the list"),
                          problem(r, "swapped.png", "DISK PROBLEM!", "CANNOT READ FILE", "swapped in"),
                          unchanged(r, "after.json", "swapped in"))),
    dict(name="fifo-slot-file", library=library, setup=fifo("fr0$$$@.lf#"),
         lines=start + [click("PASTE_BUTTON"), "wait 800"] + shot_then_click("slots.png")
               + ["click 200 100 right", "wait 800"] + quit,
         check=lambda r: (ended_normally(r, "a FIFO as the slot file"),
                          problem(r, "slots.png", "DISK PROBLEM!", "CANNOT READ FILE", "the slot file"))),
    dict(name="many-names", library=library, files={"NAMES.rle": many_names}, args=("NAMES.rle",), timeout=30,
         lines=start + look + ["dump opened.json", "click 150 150", "wait 300"] + quit,
         check=lambda r: (ended_normally(r, "4 MB of names and comments"),
                          check(len(live_cells(r.dump("opened.json"))) == 5
                                and r.dump("opened.json")["patternDescription"][0] == "n0",
                                "the glider opens with its first name heading the description"))),
    dict(name="huge-clipboard", library=library, files={"huge.txt": b"\n" * (64 << 20)}, timeout=60,
         lines=start + ["clip huge.txt", "key CTRL+V", "wait 300"] + shot_then_click("huge.png")
               + ["dump after.json"] + quit,
         check=lambda r: (ended_normally(r, "64 MB on the clipboard"),
                          problem(r, "huge.png", "NOTHING PASTED!", "PATTERN TOO LARGE", "64 MB of newlines"),
                          unchanged(r, "after.json", "64 MB of newlines"))),
    dict(name="bom", library=library, files={"BOM.rle": b"\xef\xbb\xbf" + glider_rle}, args=("BOM.rle",),
         lines=start + look + ["dump opened.json", "click 150 150", "wait 300"] + quit,
         check=lambda r: (ended_normally(r, "a byte-order mark"),
                          check(len(live_cells(r.dump("opened.json"))) == 5, "the glider after the mark opens"))),
    refused("EMPTY.rle", b"", "DISK PROBLEM!", "NOT A PATTERN FILE"),
    refused("NOTES.rle", b"#C only words\n#C and more\n", "DISK PROBLEM!", "NOT A PATTERN FILE"),
    refused("HALF.cells", b"!Name: half\n!written\n", "DISK PROBLEM!", "NOT A PATTERN FILE"),
    refused("LONG.lf", lf_bytes(2) + bytes(100), "DISK PROBLEM!", "NOT A PATTERN FILE"),
    refused("MULTI.rle", b"x = 2, y = 1, rule = B3/S23\npAo!\n", "PATTERN REFUSED!", "RULE NOT SUPPORTED"),
    refused("WIDE.rle", b"x = 300, y = 1\n300o!\n", "PATTERN REFUSED!", "PATTERN TOO LARGE"),
    refused("HEX.rle", b"x = 1, y = 1, rule = B2/S34H\no!\n", "PATTERN REFUSED!", "RULE NOT SUPPORTED"),
]
# The swap happens while the program waits at the dump, after the list was made.
swap = cases[3]
swap["probes"] = {"listed.json": lambda process: swap_for_fifo(os.path.join(work, swap["name"]))(process)}
finish_table(run_table(work, cases))
PY
