"""A table of end-to-end cases, each run in a folder of its own: the headless
program (or any other command) on a runner script, with the faults that a user
meets made for real: a full disk (a file size limit, with its signal as a
shell leaves it, so that a write past it ends a program that does not turn
it into a failed write), a folder or file that the user may
not write (the run as another user, "nobody", when the tests run as root;
as ourselves otherwise, as root may write anything), and things done to the
files while the program waits (a probe called when the program has come to a
shot or dump line, which it writes into a pipe, so it is held there).

A case that needs what this machine lacks raises Skip; the family's script
then ends with status 77 (ctest's skip) after the other cases, naming why."""

import os
import resource
import shutil
import signal
import stat
import subprocess
import threading
import time

import e2e_tools
from e2e_tools import Shot, dump

ROOT = os.geteuid() == 0
NOBODY = 65534
# What common.bash's e2e_begin set: the source folder and the build's lib.lib.
SOURCE, LIBRARY = os.environ.get("E2E_SOURCE"), os.environ.get("E2E_LIBRARY")
# The cases' folders: in the script's work folder, or in E2E_KEEP to look at them afterwards.
WORK = os.environ.get("E2E_KEEP") or os.getcwd()
# A case's runner script begins with the title's time, after which the editor shows.
START = ["wait 2500"]


class Skip(Exception):
    """The case cannot run here; the message says why."""


class Run:
    """What a case left: its folder, the exit status (negative: the signal that
    ended it), what it printed, and its shots, dumps and text on the screen."""

    def __init__(self, folder, status, out, err):
        self.folder, self.status, self.out_bytes = folder, status, out
        self.out, self.err = out.decode("utf-8", "replace"), err.decode("utf-8", "replace")

    def path(self, name):
        return os.path.join(self.folder, name)

    def dump(self, name):
        return dump(os.path.join(self.folder + ".out", name))

    def shot(self, name):
        return Shot(os.path.join(self.folder + ".out", name))

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def exists(self, name):
        return os.path.lexists(self.path(name))

    def listing(self, folder="."):
        return sorted(os.listdir(self.path(folder)))

    def problem(self, shot):
        """(heading, reason) of the message box on the shot (DISK PROBLEM!,
        PATTERN REFUSED!, ...), or None when the shot shows none."""
        from screen_text import disk_problem
        return disk_problem(self.shot(shot), os.environ["E2E_SOURCE"])

    def disk_problem_reason(self, shot):
        """The line under "DISK PROBLEM!" on the shot, or None when the shot
        does not show that screen."""
        from screen_text import disk_problem
        found = disk_problem(self.shot(shot), os.environ["E2E_SOURCE"])
        return found[1] if found and found[0] == "DISK PROBLEM!" else None


def ended_normally(run, what):
    """The program went on to its normal end (status 1)."""
    e2e_tools.check(run.status == 1, "%s: the program ends with status 1 (got %r): %s"
                    % (what, run.status, run.err[-300:]))


def _program_copy(work, program):
    """The program where another user can run it (the build folder may lie
    inside a folder that only we can enter)."""
    target = os.path.join(work, "bin", os.path.basename(program))
    if not os.path.exists(target):
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy2(program, target)
        os.chmod(target, 0o755)
        os.chmod(os.path.dirname(target), 0o755)
    return target


def _chown_tree(folder, uid):
    for base, dirs, files in os.walk(folder):
        os.chown(base, uid, uid)
        for name in files:
            os.lchown(os.path.join(base, name), uid, uid)


def _process(held):
    while "process" not in held:  # set as soon as the program has started
        time.sleep(0.001)
    return held["process"]


def _reader(fifo, target, probe=None, sync=None):
    """Copies what the program writes into FIFO to TARGET. With a probe, the
    program first writes SYNC (a dump just before the line), so that the probe
    runs after the program got there and before it gets past FIFO, whose
    opening waits until the probe is done."""
    def run():
        if sync:
            with open(sync, "rb") as f:
                f.read()
            probe()
        with open(fifo, "rb") as f:  # returns once the program has opened it
            data = f.read()
        if data:
            with open(target, "wb") as out:
                out.write(data)
    t = threading.Thread(target=run, daemon=True)
    t.start()
    return t


def run_case(work, name, lines=(), files=None, setup=None, command=None, args=("x",),
             fsize=None, other_user=False, probes=None, env=None, max_seconds=60,
             library=None, timeout=120):
    """Runs one case in WORK/NAME and returns its Run.

    lines: the runner script; files: {name: bytes} put in the folder first;
    setup(folder): anything else before the run (modes, links); command: a
    command line to run instead of the headless program (the script then is
    not used); fsize: the file size limit in bytes; other_user: run as a user
    without root's rights over the files (the folder and files are theirs);
    probes: {output name: function(process)} called when the program has
    come to that shot or dump line (it waits there until the probe is done);
    env: variables added to the environment."""
    folder = os.path.join(work, name)
    os.makedirs(folder)
    if library:
        shutil.copy(library, os.path.join(folder, "lib.lib"))
        os.chmod(os.path.join(folder, "lib.lib"), 0o644)
    for fname, data in (files or {}).items():
        with open(os.path.join(folder, fname), "wb") as f:
            f.write(data)
    # Every shot and dump goes through a pipe into a folder beside the case's:
    # so they are written under a file size limit and into a folder that the
    # program may not write, and the case's folder holds only the user's files.
    outputs = folder + ".out"
    os.makedirs(outputs)
    probes = dict(probes or {})
    held = {}  # the running process, for the probes
    script, readers, fifos = [], [], []
    def pipe(name):
        fifo = os.path.join(outputs, ".pipe-" + name)
        os.mkfifo(fifo)
        os.chmod(fifo, 0o666)
        fifos.append(fifo)
        return fifo
    for line in lines:
        words = line.split()
        if len(words) == 2 and words[0] in ("shot", "dump"):
            fifo, sync, probe = pipe(words[1]), None, probes.get(words[1])
            if probe:
                sync = pipe(".sync-" + words[1])
                script.append("dump " + sync)
            readers.append(_reader(fifo, os.path.join(outputs, words[1]),
                                   (lambda p=probe: p(_process(held))) if probe else None, sync))
            line = words[0] + " " + fifo
        script.append(line)
    script_path = os.path.join(outputs, "script.txt")
    with open(script_path, "w") as f:
        f.write("\n".join(script) + "\n")
    os.chmod(outputs, 0o755)
    os.chmod(script_path, 0o644)

    prefix = []
    if other_user:
        if ROOT:
            if not shutil.which("setpriv"):
                raise Skip("running as root without setpriv: cannot run as a user without root's rights")
            os.chmod(work, 0o755)
            _chown_tree(folder, NOBODY)
            prefix = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups", "--"]
    if setup:
        setup(folder)
    if command is None:
        program = os.environ["E2E_PROGRAM"]
        if other_user and ROOT:
            program = _program_copy(work, program)
        command = [program, "--script", script_path,
                   "--max-seconds", str(max_seconds), "--"] + list(args)
    elif other_user and ROOT:
        command = [_program_copy(work, command[0])] + list(command[1:])

    def limits():
        if fsize is not None:
            signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
            hard = resource.getrlimit(resource.RLIMIT_FSIZE)[1]
            resource.setrlimit(resource.RLIMIT_FSIZE, (fsize, hard))

    full_env = dict(os.environ)
    full_env.update(env or {})
    proc = subprocess.Popen(prefix + command, cwd=folder, env=full_env, preexec_fn=limits,
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    held["process"] = proc
    try:
        out, err = proc.communicate(timeout=timeout)
        status = proc.returncode
    except subprocess.TimeoutExpired:
        proc.kill()
        out, err = proc.communicate()
        status = "timeout"
    for fifo in fifos:
        # A pipe the program never opened: let its reader go.
        try:
            os.close(os.open(fifo, os.O_WRONLY | os.O_NONBLOCK))
        except OSError:
            pass
    for t in readers:
        t.join(5)
    for fifo in fifos:
        os.remove(fifo)
    return Run(folder, status, out, err)


def run_table(work, cases):
    """Runs every case: a dict of run_case's arguments with its "name" and a
    "check" that takes the Run. Returns (name, reason) of each skipped case."""
    skipped = []
    for case in cases:
        arguments = {k: v for k, v in case.items() if k != "check"}
        try:
            run = run_case(work, **arguments)
        except Skip as why:
            skipped.append((case["name"], str(why)))
            print("SKIP: %s: %s" % (case["name"], why))
            continue
        try:
            case["check"](run)
        except Exception as e:  # a shot or dump that is not there: the case failed
            e2e_tools.check(False, "%s: %s: %s" % (case["name"], type(e).__name__, e))
    return skipped


def finish_table(skipped):
    """Status 1 after any failed check, 77 when all that ran passed but some
    could not run, else 0."""
    if e2e_tools.failures:
        e2e_tools.finish()
    if skipped:
        print("%d case(s) skipped: %s" % (len(skipped), "; ".join("%s (%s)" % s for s in skipped)))
        raise SystemExit(77)
    print("all cases passed")
