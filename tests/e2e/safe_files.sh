#!/usr/bin/env bash
# Pattern files are never lost without the user's word: a crowded folder lists
# the 600 names that sort first and still asks before a save replaces a file
# that it does not list; a write-protected file is refused and stays as it
# was; a folder that takes no new file still lets a writable file be saved in
# place, and refuses a new one; a full disk leaves the old file and nothing
# beside it; temporary files of a save that died go at the next save; links
# and permissions are kept; DISK PROBLEM names its cause; a colour step out of
# range starts at 1; a short slot file fills its slots without a word. A
# write past the file size limit (a step file, the slot file) is a full disk,
# never the end of the program; a file without a write bit is refused to
# root too. F2 on an opened RLE whose .lf name is taken (listed or not, in
# any letter case) saves nothing and says so.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive

python3 - <<'PY'
import os
import signal
import stat
import subprocess
from e2e_tools import check, live_cells, lf_bytes, read_lf
from case_runner import LIBRARY as library, SOURCE as source, START as start, WORK as work
from case_runner import ended_normally, run_table, finish_table
from clicks import QUIT_UNSAVED as quit, cell, click, row
from screen_text import text_on

file_button, save_button, no_changes = click("FILE_BUTTON"), click("SAVE_BUTTON"), click("SAVE_CHANGES_NO")
ow_yes, ow_no, down = click("OVERWRITE_YES"), click("OVERWRITE_NO"), click("DOWN_BUTTON")
look = ["move 150 150", "wait 100"]
def shot_then_click(name): return look + ["shot " + name, "click 150 150", "wait 500"]
load_row0 = [file_button, "wait 500", row(0), "wait 800"]
edit_and_save = load_row0 + [cell(10, 10), "wait 300", "key F2", "wait 500"]
# The name entry starts with the current name: eight backspaces clear it.
def save_as(name): return [file_button, "wait 500", no_changes, "wait 500", save_button, "wait 500"] + \
    ["key BACKSPACE"] * 8 + ["type " + name, "key ENTER", "wait 2000"]
glider = lf_bytes(0, cells={(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)})

def expect_reason(run, name, text, what):
    got = run.disk_problem_reason(name)
    check(got == text, "%s: DISK PROBLEM with %r, saw %r" % (what, text, got))

def temporaries(run, folder="."):
    return [n for n in run.listing(folder) if n.endswith(".tmp")]

# ---- a crowded folder: 2000 names, 600 listed; ZZZ.lf exists but is not listed
crowded = {"A%04d.lf" % i: b"" for i in range(2000)}
crowded.update({"A0000.lf": lf_bytes(0, cells={(3, 3)}), "A0599.lf": lf_bytes(0, cells={(5, 9)}),
                "ZZZ.lf": glider})
pages = [line for _ in range(49) for line in (down, "wait 300")]   # top 0 -> 588
def crowded_check(r):
    ended_normally(r, "crowded")
    check(r.dump("first.json")["currentFileName"] == "A0000.lf", "row 0 holds the name that sorts first: %s"
          % r.dump("first.json")["currentFileName"])
    last = r.dump("last.json")
    check(last["currentFileName"] == "A0599.lf" and live_cells(last) == {(5, 9)},
          "the last row listed is the 600th name in order: %s" % last["currentFileName"])
    asked = text_on(r.shot("asked.png"), 111, 52, 3, source)
    check(asked.upper() == "ZZZ", "saving as zzz asks about the unlisted ZZZ.lf first: %r" % asked)
    check(r.read("ZZZ.lf") != glider and read_lf(r.path("ZZZ.lf"))["cells"] == {(5, 9)},
          "after yes ZZZ.lf holds the pattern")
    check(r.dump("kept.json")["currentFileName"] == "A0599.lf", "no kept the name as it was")
    check(not r.exists("zzz.lf"), "no second file beside ZZZ.lf")

# 599 names, then X.RLE as the 600th listed, and x.lf, taken but not listed.
crowded_rle = {"A%04d.lf" % i: b"" for i in range(599)}
crowded_rle.update({"X.RLE": b"#N X\nx = 3, y = 1\n3o!\n", "x.lf": glider})

cases = [
    dict(name="crowded-f2", files=crowded_rle, library=library, max_seconds=120,
         lines=start + [file_button, "wait 500"] + pages + [row(11), "wait 300", row(11), "wait 800",
                        "key A", "wait 500", "dump opened.json", cell(10, 10), "wait 300", "key F2", "wait 500"]
               + shot_then_click("f2.png") + quit,
         check=lambda r: (ended_normally(r, "crowded F2"),
                          check(len(live_cells(r.dump("opened.json"))) == 3, "X.RLE, the last listed, opened"),
                          check(r.problem("f2.png") == ("NOTHING SAVED!", "X.LF IS ANOTHER FILE"),
                                "F2 says why it saves nothing: %r" % (r.problem("f2.png"),)),
                          check(r.read("x.lf") == glider, "x.lf, not listed, is as it was"),
                          check(not r.exists("X.lf"), "and no X.lf beside it"))),

    dict(name="crowded", files=crowded, library=library, max_seconds=120, check=crowded_check,
         lines=start + [file_button, "wait 500", row(0), "wait 800", "dump first.json",
                        file_button, "wait 500"] + pages + [row(11), "wait 300", row(11), "wait 800",
                        "dump last.json"] + save_as("zzz") + look + ["shot asked.png", ow_no, "wait 800",
                        "click 200 100 right", "wait 800", "dump kept.json"]
                        + save_as("zzz") + [ow_yes, "wait 800"] + quit),

    dict(name="write-protected", other_user=True, library=library, files={"GLIDER.lf": glider},
         setup=lambda f: os.chmod(os.path.join(f, "GLIDER.lf"), 0o444),
         lines=start + edit_and_save + shot_then_click("refused.png") + quit,
         check=lambda r: (ended_normally(r, "write-protected"),
                          expect_reason(r, "refused.png", "FILE IS WRITE-PROTECTED", "a write-protected file"),
                          check(r.read("GLIDER.lf") == glider, "the write-protected file is as it was"),
                          check(stat.S_IMODE(os.stat(r.path("GLIDER.lf")).st_mode) == 0o444, "and still read-only"))),

    dict(name="locked-folder", other_user=True, library=library, files={"GLIDER.lf": glider},
         setup=lambda f: os.chmod(f, 0o555),
         lines=start + edit_and_save + look + ["shot saved.png"] + save_as("NEW") + shot_then_click("new.png") + quit,
         check=lambda r: (ended_normally(r, "locked folder"),
                          check(r.disk_problem_reason("saved.png") is None, "a writable file in a locked folder saves"),
                          check(read_lf(r.path("GLIDER.lf"))["cells"] == {(1, 0), (2, 1), (0, 2), (1, 2), (2, 2), (10, 10)},
                                "in place, with the new cell"),
                          expect_reason(r, "new.png", "FOLDER IS READ-ONLY", "a new file in a locked folder"),
                          check(r.listing() == ["GLIDER.lf", "lib.lib"],
                                "nothing else in the folder: %r" % r.listing()))),

    dict(name="disk-full", fsize=3000, library=library, files={"GLIDER.lf": glider},
         lines=start + load_row0 + [click("SMALL_BUTTON"), "wait 800", "key F2", "wait 500"]   # small cells: 5331 bytes
               + shot_then_click("full.png") + quit,
         check=lambda r: (ended_normally(r, "disk full"),
                          expect_reason(r, "full.png", "DISK FULL", "a full disk"),
                          check(r.read("GLIDER.lf") == glider, "the old file is as it was"),
                          check(not temporaries(r), "nothing half-written is left: %r" % r.listing()))),

    dict(name="disk-full-step-and-cut", fsize=3000, library=library, env={"TMPDIR": os.path.join(work, "full-tmp")},
         setup=lambda f: os.makedirs(os.path.join(work, "full-tmp"), exist_ok=True),
         lines=start + [cell(10, 10), "wait 300", click("STEP_BUTTON"), "wait 500"] + shot_then_click("step.png")
               + [click("CUT_BUTTON"), "wait 800", click("SLOT", 0), "wait 800"] + shot_then_click("cut.png")
               + ["dump after.json"] + quit,
         check=lambda r: (ended_normally(r, "steps and cuts past the size limit"),
                          expect_reason(r, "step.png", "DISK FULL", "a step file past the limit"),
                          expect_reason(r, "cut.png", "DISK FULL", "the slot file past the limit"),
                          check(r.dump("after.json")["backStepCount"] == 0, "the step that was not kept is not recorded"),
                          check(r.listing() == ["lib.lib"], "nothing half-written is left: %r" % r.listing()),
                          check(not [n for b, d, fs in os.walk(os.path.join(work, "full-tmp")) for n in fs],
                                "nor among the step files"))),

    dict(name="no-write-bit-as-ourselves", library=library, files={"GLIDER.lf": glider},
         setup=lambda f: os.chmod(os.path.join(f, "GLIDER.lf"), 0o444),
         lines=start + edit_and_save + shot_then_click("refused.png") + quit,
         check=lambda r: (ended_normally(r, "no write bit"),
                          expect_reason(r, "refused.png", "FILE IS WRITE-PROTECTED", "a file without a write bit, root or not"),
                          check(r.read("GLIDER.lf") == glider, "the file is as it was"))),

    dict(name="recording-disk-full", fsize=2000, library=library,
         lines=start + ["key SHIFT+F12", "wait 300", cell(5, 5), "wait 300", cell(6, 6), "wait 300",
                        "key SHIFT+F12", "wait 300"] + shot_then_click("recording.png") + quit,
         check=lambda r: (ended_normally(r, "a recording past the size limit"),
                          expect_reason(r, "recording.png", "DISK FULL", "a recording that cannot be written"),
                          check(r.listing() == ["lib.lib"], "no broken GIF, nothing hidden: %r" % r.listing()))),
    # A termination, and a hang-up (the terminal closed), end a recording alike.
    *[dict(name="recording-" + sig.name, library=library,
           probes={"recording.json": lambda process, sig=sig: process.send_signal(sig)},
           lines=start + ["key SHIFT+F12", "wait 300", cell(5, 5), "wait 300", "dump recording.json", "wait 1000"],
           check=lambda r, sig=sig: (check(r.status == -sig, "%s ended it: %r" % (sig.name, r.status)),
                                     check([n for n in r.listing() if not n.startswith(".colony-recover.")] == ["lib.lib"],
                                           "no broken GIF, nothing hidden but the recovery copy: %r" % r.listing())))
      for sig in (signal.SIGTERM, signal.SIGHUP)],

    dict(name="stale-temporaries", library=library,
         files={"GLIDER.lf": glider, ".GLIDER.lf.999999999-1.tmp": b"half", "GLIDER.lf.1.tmp": b"not ours"},
         lines=start + edit_and_save + quit,
         check=lambda r: (ended_normally(r, "stale"),
                          check(temporaries(r) == ["GLIDER.lf.1.tmp"],
                                "the dead save's hidden file went, a file of that shape that is not ours stayed: %r"
                                % temporaries(r)),
                          check((10, 10) in read_lf(r.path("GLIDER.lf"))["cells"], "the save went through"))),

    dict(name="link-and-mode", library=library, files={"g.lf": glider},
         setup=lambda f: (os.chmod(os.path.join(f, "g.lf"), 0o640), os.makedirs(os.path.join(f, "store")),
                          os.rename(os.path.join(f, "g.lf"), os.path.join(f, "store", "g.lf")),
                          os.symlink("store/g.lf", os.path.join(f, "GLIDER.lf"))),
         lines=start + edit_and_save + quit,
         check=lambda r: (ended_normally(r, "link"),
                          check(os.path.islink(r.path("GLIDER.lf")) and os.readlink(r.path("GLIDER.lf")) == "store/g.lf",
                                "the link is still the link"),
                          check((10, 10) in read_lf(r.path("store/g.lf"))["cells"], "the file it names was saved"),
                          check(stat.S_IMODE(os.stat(r.path("store/g.lf")).st_mode) == 0o640, "with its mode"))),

    dict(name="unreadable", other_user=True, library=library,
         files={"EMPTY.lf": b"", "SECRET.lf": glider},
         setup=lambda f: os.chmod(os.path.join(f, "SECRET.lf"), 0),
         lines=start + load_row0 + shot_then_click("empty.png")
               + [file_button, "wait 500", row(1), "wait 300", row(1), "wait 800"] + shot_then_click("secret.png") + quit,
         check=lambda r: (ended_normally(r, "unreadable"),
                          expect_reason(r, "empty.png", "NOT A PATTERN FILE", "an empty file"),
                          expect_reason(r, "secret.png", "CANNOT READ FILE", "a file the user may not read"))),

    dict(name="colour-step", library=library,
         files={"LOW.lf": lf_bytes(0, colour_step=0), "HIGH.lf": lf_bytes(0, colour_step=250)},
         lines=start + [file_button, "wait 500", row(0), "wait 800", "dump high.json",
                        file_button, "wait 500", row(1), "wait 300", row(1), "wait 800", "dump low.json"] + quit,
         check=lambda r: (ended_normally(r, "colour step"),
                          check(r.dump("high.json")["colourStep"] == 1, "a colour step of 250 starts at 1"),
                          check(r.dump("low.json")["colourStep"] == 1, "a colour step of 0 starts at 1"))),

    dict(name="short-slots", library=library,
         files={"fr0$$$@.lf#": bytes(2) + bytes([0xFF]) * 324 + bytes([0x80]) * 100},
         lines=start + [click("PASTE_BUTTON"), "wait 800", "move 150 150", "wait 100", "shot slots.png",
                        "click 200 100 right", "wait 800"] + quit,
         check=lambda r: (ended_normally(r, "short slots"),
                          check(r.disk_problem_reason("slots.png") is None, "no DISK PROBLEM for a short slot file"),
                          check(r.shot("slots.png").pixel(30, 30) != r.shot("slots.png").pixel(100, 30),
                                "slot 0 filled from the file"))),
]
finish_table(run_table(work, cases))
PY
