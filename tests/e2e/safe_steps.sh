#!/usr/bin/env bash
# The back-step history never ends the program and never strands a file: a
# step whose file cannot be written (a full disk) says DISK PROBLEM and is not
# recorded, so BACK has nothing to go back to; a step file that is missing or
# cannot be deleted is reported and the program goes on; the private step
# folder is made on the first STEP, not at start, and goes at a hang-up, an
# interrupt and a termination too; folders that killed runs left go at the
# next start, and no other folder does. A click on the about screen closes it
# and never toggles a rule digit hidden under it.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
need_headless_archive

python3 - <<'PY'
import os
import shutil
import signal
import subprocess
from e2e_tools import check, live_cells
from case_runner import LIBRARY as library, START as start, WORK as work
from case_runner import ended_normally, ROOT, NOBODY, run_table, finish_table
from clicks import QUIT_UNSAVED as quit, cell, click, conway_rule

step, back = click("STEP_BUTTON"), click("BACKSTEP_BUTTON")
glider = [cell(1, 0), cell(2, 1), cell(0, 2), cell(1, 2), cell(2, 2)]
# A rule under which the glider moves: the eight neighbours, B3/S23.
conway = conway_rule()
look = ["move 150 60", "wait 100"]
def shot_then_click(name): return look + ["shot " + name, "click 150 60", "wait 500"]

def temp_of(name):
    """The case's own temporary folder (TMPDIR), beside its folder."""
    path = os.path.join(work, name + ".tmp")
    os.makedirs(path, exist_ok=True)
    os.chmod(path, 0o777)
    return path

def ours(folder):
    return sorted(n for n in os.listdir(folder) if n.startswith("colony-steps-"))

def step_folder(name):
    found = ours(temp_of(name))
    return os.path.join(temp_of(name), found[0]) if found else None

seen = {}
def note(key, value): seen[key] = value

def full_disk_check(r):
    ended_normally(r, "full disk")
    check(r.disk_problem_reason("full.png") == "DISK FULL", "a step file that cannot be written: %r" % r.disk_problem_reason("full.png"))
    stepped, after = r.dump("stepped.json"), r.dump("after_back.json")
    check(stepped["backStepCount"] == 0, "the step is not recorded: %d" % stepped["backStepCount"])
    check(live_cells(stepped) != live_cells(r.dump("before.json")), "the step itself went on")
    check(live_cells(after) == live_cells(stepped), "BACK has nothing to go back to and changes nothing")
    check("Remove in" not in r.err, "no deletion of a file that was never written")

def first_step_check(r):
    ended_normally(r, "first step")
    check(seen.get("at start") == [], "no step folder at start: %r" % seen.get("at start"))
    made = seen.get("after a step", [])
    check(len(made) == 1 and made[0].startswith("colony-steps-"), "the first STEP makes the folder: %r" % made)
    check(ours(temp_of("first-step")) == [], "F10 takes it away")

def signal_case(sig):
    name = "signal-" + signal.Signals(sig).name
    def probe(process):
        note(name, ours(temp_of(name)))
        process.send_signal(sig)
    def check_it(r):
        check(len(seen.get(name, [])) == 1, "%s: there was a folder before the signal" % name)
        check(r.status == -sig, "%s ends the program as it would (status %r)" % (name, r.status))
        check(ours(temp_of(name)) == [], "%s takes the step folder with it: %r" % (name, ours(temp_of(name))))
    return dict(name=name, library=library, env={"TMPDIR": temp_of(name)}, probes={"held.json": probe},
                lines=start + conway + glider + [step, "wait 300", "dump held.json", "wait 5000"] + quit,
                check=check_it)

# Left in the temporary folder before the start: a dead run's folder (goes), a
# running process's, one without a number, and a dead run's of another user.
def gone_pid():
    p = subprocess.Popen(["true"])
    p.wait()
    return p.pid
dead = gone_pid()
left_over = {"colony-steps-%d-abcdef" % dead: True, "colony-steps-%d-abcdef" % os.getpid(): False,
             "colony-steps-abcdef": False}
def stale_setup(folder):
    tmp = temp_of("stale")
    for name in left_over:
        os.makedirs(os.path.join(tmp, name))
        with open(os.path.join(tmp, name, "step0"), "w") as f:
            f.write("old")
    if ROOT:
        other = os.path.join(tmp, "colony-steps-%d-fedcba" % dead)
        os.makedirs(other)
        os.chown(other, NOBODY, NOBODY)
        left_over[os.path.basename(other)] = False
def stale_check(r):
    ended_normally(r, "stale")
    remaining = seen.get("stale at start", [])
    for name, goes in sorted(left_over.items()):
        check((name not in remaining) == goes, "%s %s at start" % (name, "goes" if goes else "stays"))

def break_step_file(how):
    def probe(process):
        path = os.path.join(step_folder(how), "step0")
        os.remove(path)
        if how == "undeletable":
            # A folder with a file in it, where the step file was: nobody, root included, deletes it as a file.
            os.makedirs(os.path.join(path, "inside"))
    return probe
def broken_check(how):
    def check_it(r):
        ended_normally(r, how)
        check(r.disk_problem_reason("back.png") == "CANNOT READ FILE", "%s: BACK says why: %r" % (how, r.disk_problem_reason("back.png")))
        check(r.dump("after.json")["backStepCount"] == 0, "%s: the entry leaves the history" % how)
        reported = "Remove in BackStepItem():" in r.err
        check(reported == (how == "undeletable"), "%s: a deletion that fails is reported, a file already gone is not: %r"
              % (how, r.err[-200:]))
        check(ours(temp_of(how)) == [], "%s: the folder goes at the end with what is left in it" % how)
    return check_it
def broken_case(how):
    return dict(name=how, library=library, env={"TMPDIR": temp_of(how)}, probes={"stepped.json": break_step_file(how)},
                lines=start + glider + [step, "wait 300", "dump stepped.json", back, "wait 300"]
                      + look + ["shot back.png", "click 150 60", "wait 300", "dump after.json"] + quit,
                check=broken_check(how))

digit3 = click("BIRTH_DIGIT", 3)   # under the about screen
def untouched_rule(what):
    def check_it(r):
        ended_normally(r, what)
        before, after = r.dump("before.json"), r.dump("after.json")
        check(after["birthFlags"] == before["birthFlags"] and after["survivalFlags"] == before["survivalFlags"],
              "%s: the click did not reach the rule under the picture" % what)
        check(after["editEnabled"] == 1, "%s: the click closed the picture" % what)
    return check_it

cases = [
    dict(name="about-click", library=library, check=untouched_rule("about screen"),
         lines=start + look + ["dump before.json", "key F1", "wait 2500", digit3, "wait 3000"] + look
               + ["dump after.json"] + quit),
    dict(name="full-disk", fsize=3000, library=library, env={"TMPDIR": temp_of("full-disk")},
         lines=start + conway + glider + look + ["dump before.json", step, "wait 300"] + shot_then_click("full.png")
               + ["dump stepped.json", back, "wait 300", "dump after_back.json"] + quit,
         check=full_disk_check),
    dict(name="first-step", library=library, env={"TMPDIR": temp_of("first-step")},
         probes={"start.json": lambda p: note("at start", ours(temp_of("first-step"))),
                 "stepped.json": lambda p: note("after a step", ours(temp_of("first-step")))},
         lines=start + ["dump start.json"] + glider + [step, "wait 300", "dump stepped.json"] + quit,
         check=first_step_check),
    signal_case(signal.SIGHUP), signal_case(signal.SIGINT), signal_case(signal.SIGTERM),
    dict(name="stale", library=library, env={"TMPDIR": temp_of("stale")}, setup=stale_setup,
         probes={"start.json": lambda p: note("stale at start", ours(temp_of("stale")))},
         lines=start + ["dump start.json"] + quit, check=stale_check),
    broken_case("missing"), broken_case("undeletable"),
]
finish_table(run_table(work, cases))
PY
