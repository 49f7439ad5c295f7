#!/usr/bin/env bash
# Nothing is lost on the way out or to another pattern: with changes, F10, EXIT
# (after its own yes) and the window's close ask "Save changes?" first: yes
# saves (asking for a name when there is none) and quits only once the pattern
# is written, no quits, the right button or Esc goes back; unchanged, they quit
# at once. Clear and paste are changes, a save leaves none. The question
# before the file list, answered yes, opens the list only after the save.
# Quitting during a run first ends the run as a stop does (the field back as
# it was when F7 is off), then asks. Closing the window inside a name entry,
# the description, the F9 pause or after a drop during it asks a question that
# takes its answer, and going back returns to where the user was. The click
# that closes a message raised by a hot key or the paste, or that answers a
# question over the field, never toggles a cell.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive

python3 - <<'PY'
import os
from e2e_tools import check, live_cells, lf_bytes, read_lf, same_region
from case_runner import LIBRARY as library, START as start, WORK as work
from case_runner import ended_normally, run_table, finish_table
from clicks import cell, click, row

file_button, yes, no = click("FILE_BUTTON"), click("SAVE_CHANGES_YES"), click("SAVE_CHANGES_NO")
exit_button, quit_yes = click("EXIT_BUTTON"), click("QUIT_YES")
clear, paste = click("CLEAR_BUTTON"), click("PASTE_BUTTON")
look = ["move 150 60", "wait 100"]
load_glider = [file_button, "wait 500", row(0), "wait 800"]   # highlighted already
edit = [cell(10, 10), "wait 300"]
glider_cells = {(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)}
glider = {"GLIDER.lf": lf_bytes(0, cells=glider_cells)}
conway = dict(neighbours=(1,) * 8, birth=(0, 0, 0, 1, 0, 0, 0, 0, 0), survival=(0, 0, 1, 1, 0, 0, 0, 0, 0))
running_glider = {"GLIDER.lf": lf_bytes(0, cells=glider_cells, **conway)}
run = [click("RUN_BUTTON"), "wait 1500"]
pause, save_button = ["key F9", "wait 300"], click("SAVE_BUTTON")
in_name_entry = edit + [file_button, "wait 500", no, "wait 500", save_button, "wait 500"]

def asked(r, what, dumped="asked.json"):
    """The program was still there after the way out: it asked."""
    try:
        r.dump(dumped)
        return True
    except (OSError, ValueError):
        return False

def case(name, lines, check_it, **more):
    return dict(name=name, library=library, lines=start + lines, check=check_it, **more)

def asks_then(answer_lines, then):
    """F10 with changes: the question stands (a dump is written), then the answer."""
    return ["key F10", "wait 300", "dump asked.json"] + answer_lines + then

cases = [
    case("unchanged-quits-at-once", ["key F10", "wait 300", "dump asked.json"],
         lambda r: (ended_normally(r, "unchanged F10"), check(not asked(r, ""), "unchanged: F10 asks nothing"))),
    case("changed-no-quits", edit + asks_then([no, "wait 300"], []),
         lambda r: (ended_normally(r, "no"), check(asked(r, ""), "with changes F10 asks first"))),
    case("right-click-goes-back", edit + asks_then(["click 150 150 right", "wait 300"], look + ["dump back.json"])
         + ["key F10", "wait 300", no, "wait 300"],
         lambda r: (ended_normally(r, "after going back"),
                    check(r.dump("back.json")["patternModified"] == 1 and (10, 10) in live_cells(r.dump("back.json"))
                          and r.dump("back.json")["editEnabled"] == 1,
                          "the right button goes back to the editor with the work as it was"))),
    case("esc-goes-back", edit + asks_then(["key ESC", "wait 300"], look + ["dump back.json"])
         + ["close", "wait 300", "dump closing.json", no, "wait 300"],
         lambda r: (ended_normally(r, "close, no"), check(r.dump("back.json")["patternModified"] == 1, "Esc goes back"),
                    check(asked(r, "", "closing.json"), "closing the window asks too"))),
    case("yes-saves-under-its-name", load_glider + edit + ["key F10", "wait 300", yes, "wait 1000"],
         lambda r: (ended_normally(r, "yes"),
                    check(read_lf(r.path("GLIDER.lf"))["cells"] == glider_cells | {(10, 10)},
                          "yes saved GLIDER.lf with the new cell before the end")), files=glider),
    case("yes-asks-for-a-name", edit + ["key F10", "wait 300", yes, "wait 500", "type newpat", "key ENTER",
                                        "wait 2000"],
         lambda r: (ended_normally(r, "yes with a typed name"),
                    check(r.exists("NEWPAT.lf") and read_lf(r.path("NEWPAT.lf"))["cells"] == {(10, 10)},
                          "saved under the typed name: %r" % r.listing()))),
    case("yes-then-esc-stays", edit + asks_then([yes, "wait 500", "key ESC", "wait 1500"], look + ["dump back.json"])
         + ["key F10", "wait 300", no, "wait 300"],
         lambda r: (ended_normally(r, "after Esc"),
                    check(r.dump("back.json")["patternModified"] == 1, "Esc in the name entry does not quit"),
                    check(not [n for n in r.listing() if n.endswith(".lf")], "and saves nothing"))),
    case("yes-but-the-save-fails", load_glider + edit + ["key F10", "wait 300", yes, "wait 500"] + look
         + ["shot refused.png", "click 150 60", "wait 500", "dump back.json", "key F10", "wait 300", no, "wait 300"],
         lambda r: (ended_normally(r, "after the failed save"),
                    check(r.disk_problem_reason("refused.png") == "FILE IS WRITE-PROTECTED",
                          "the save that cannot be made says why"),
                    check(r.dump("back.json")["patternModified"] == 1, "and the program stays with the work"),
                    check(read_lf(r.path("GLIDER.lf"))["cells"] == glider_cells, "the protected file is as it was")),
         files=glider, other_user=True, setup=lambda f: os.chmod(os.path.join(f, "GLIDER.lf"), 0o444)),
    case("exit-asks-after-its-own-yes", edit + [exit_button, "wait 300", quit_yes, "wait 300", "dump asked.json", no,
                                                "wait 300"],
         lambda r: (ended_normally(r, "EXIT"), check(asked(r, ""), "EXIT, yes, then the question"))),
    case("exit-unchanged", [exit_button, "wait 300", quit_yes, "wait 300", "dump asked.json"],
         lambda r: (ended_normally(r, "EXIT unchanged"), check(not asked(r, ""), "unchanged: EXIT's yes quits at once"))),
    case("close-saves", load_glider + edit + ["close", "wait 300", yes, "wait 1000"],
         lambda r: (ended_normally(r, "close, yes"),
                    check((10, 10) in read_lf(r.path("GLIDER.lf"))["cells"], "closing the window, yes saves")),
         files=glider),
    case("close-unchanged", ["close", "wait 300", "dump asked.json"],
         lambda r: (ended_normally(r, "close unchanged"), check(not asked(r, ""), "unchanged: closing asks nothing"))),
    case("paste-is-a-change", load_glider + [paste, "wait 800", click("SLOT", 0), "wait 800"] + asks_then([no], []),
         lambda r: (ended_normally(r, "paste"), check(asked(r, ""), "a paste is a change that F10 asks about")),
         files=dict(glider, **{"fr0$$$@.lf#": bytes(2) + bytes([0xFF]) * 324 + bytes(15 * 324)})),
    case("clear-is-a-change", load_glider + [clear, "wait 300"] + asks_then([no], []),
         lambda r: (ended_normally(r, "clear"), check(asked(r, ""), "a clear is a change that F10 asks about")), files=glider),
    case("a-save-leaves-no-change", load_glider + edit + ["key F2", "wait 500", "key F10", "wait 300", "dump asked.json"],
         lambda r: (ended_normally(r, "after F2"), check(not asked(r, ""), "after F2 saved, F10 quits at once")), files=glider),
    case("list-waits-for-the-save", edit + look + ["shot before.png", file_button, "wait 500", yes, "wait 500",
                                                  "key ESC", "wait 1500"] + look
         + ["shot after.png", "dump back.json", "key F10", "wait 300", no, "wait 300"],
         lambda r: (ended_normally(r, "after the list"),
                    check(same_region(r.shot("before.png"), r.shot("after.png"), (83, 14, 200, 170)),
                          "yes, then Esc in the name entry: no file list"),
                    check(r.dump("back.json")["patternModified"] == 1, "and the work is still marked changed"))),

    # Quitting during a run: the run ends first, and a yes saves what its end left.
    case("quit-in-a-run-restores-then-asks", load_glider + edit + run + ["key F10", "wait 300", "dump asked.json",
                                                                       yes, "wait 1000"],
         lambda r: (ended_normally(r, "F10 in a run"),
                    check(r.dump("asked.json")["runStopRequested"] == 1
                          and live_cells(r.dump("asked.json")) == glider_cells | {(10, 10)},
                          "the run stopped and the field came back before the question: %r"
                          % sorted(live_cells(r.dump("asked.json")))),
                    check(read_lf(r.path("GLIDER.lf"))["cells"] == glider_cells | {(10, 10)},
                          "yes saved the field as it was before the run, not a generation of it")),
         files=running_glider),
    case("close-in-a-run-goes-back", load_glider + edit + run + ["close", "wait 300", "key ESC", "wait 300"] + look
         + ["dump back.json", "key F10", "wait 300", no, "wait 300"],
         lambda r: (ended_normally(r, "close in a run, then no"),
                    check(r.dump("back.json")["runStopRequested"] == 1 and r.dump("back.json")["editEnabled"] == 1,
                          "going back leaves the editor idle, the run over"),
                    check(r.read("GLIDER.lf") == running_glider["GLIDER.lf"], "the file is as it was")),
         files=running_glider),
    case("quit-in-a-run-unchanged", load_glider + run + ["key F10", "wait 500", "dump asked.json"],
         lambda r: (ended_normally(r, "F10 in an unchanged run"), check(not asked(r, ""), "unchanged: the run ends and so does the program"),
                    check(r.read("GLIDER.lf") == running_glider["GLIDER.lf"], "the file is as it was")),
         files=running_glider),
    case("quit-in-a-run-keeps-with-f7", load_glider + edit + ["key F7"] + run + ["key F10", "wait 300", "dump asked.json",
                                                                              no, "wait 300"],
         lambda r: (ended_normally(r, "F10 in a run with F7"),
                    check(live_cells(r.dump("asked.json")) != glider_cells | {(10, 10)},
                          "with F7 on the run's last generation stays for the question")),
         files=running_glider),

    # The window closed where the input handlers are off: the question answers.
    case("close-in-name-entry", in_name_entry + ["close", "wait 300", "dump asked.json", no, "wait 300"],
         lambda r: (ended_normally(r, "close in the name entry"), check(asked(r, ""), "the question stood"))),
    case("close-in-name-entry-goes-back", in_name_entry + ["close", "wait 300", "key ESC", "wait 300",
                                                          "type KEPT", "key ENTER", "wait 1500", "key F10", "wait 300"],
         lambda r: (ended_normally(r, "back to the name entry"),
                    check(r.exists("KEPT.lf") and (10, 10) in read_lf(r.path("KEPT.lf"))["cells"],
                          "after going back the name entry takes the name and saves: %r" % r.listing()))),
    case("close-in-description", edit + [click("DESCRIPTION_BUTTON"), "wait 500", "close", "wait 300",
                                         "dump asked.json", no, "wait 300"],
         lambda r: (ended_normally(r, "close in the description"), check(asked(r, ""), "the question stood"))),
    case("close-in-pause", edit + pause + ["close", "wait 300", "dump asked.json", no, "wait 300"],
         lambda r: (ended_normally(r, "close in the pause"), check(asked(r, ""), "the question stood"))),
    case("drop-in-pause", edit + pause + ["drop GLIDER.lf", "wait 300", "dump asked.json", no, "wait 800",
                                          "key SPACE", "wait 300", "dump loaded.json", "close", "wait 300"],
         lambda r: (ended_normally(r, "a drop in the pause"), check(asked(r, ""), "the drop asked about the changes"),
                    check(live_cells(r.dump("loaded.json")) == glider_cells, "no, and the dropped file came")),
         files=glider),

    # Clicks that close a message or answer a question stay off the field.
    case("click-closes-paste-refusal", load_glider + ["clip words.txt", "key CTRL+V", "wait 300", cell(20, 20),
                                                      "wait 300", "dump after.json", "key F10", "wait 300"],
         lambda r: (ended_normally(r, "after NOTHING PASTED"),
                    check(live_cells(r.dump("after.json")) == glider_cells and r.dump("after.json")["patternModified"] == 0,
                          "the click that closed the notice toggled nothing: %r" % sorted(live_cells(r.dump("after.json"))))),
         files=dict(glider, **{"words.txt": b"hello world\n"})),
    case("click-closes-f2-problem", load_glider + edit + ["key F2", "wait 300", cell(20, 20), "wait 300",
                                                          "dump after.json", "key F10", "wait 300", no, "wait 300"],
         lambda r: (ended_normally(r, "after F2's DISK PROBLEM"),
                    check(live_cells(r.dump("after.json")) == glider_cells | {(10, 10)},
                          "the click that closed DISK PROBLEM toggled nothing: %r" % sorted(live_cells(r.dump("after.json"))))),
         files=glider, setup=lambda f: os.chmod(os.path.join(f, "GLIDER.lf"), 0o444)),
    case("click-answers-f10-over-the-field", load_glider + edit + ["key F10", "wait 300", yes, "wait 300", cell(20, 20),
                                                                   "wait 300", "dump after.json", "key F10", "wait 300",
                                                                   no, "wait 300"],
         lambda r: (ended_normally(r, "after F10, yes and DISK PROBLEM"),
                    check(live_cells(r.dump("after.json")) == glider_cells | {(10, 10)},
                          "neither the answer nor the click that closed DISK PROBLEM toggled a cell: %r"
                          % sorted(live_cells(r.dump("after.json"))))),
         files=glider, setup=lambda f: os.chmod(os.path.join(f, "GLIDER.lf"), 0o444)),
]
finish_table(run_table(work, cases))
PY
