#!/usr/bin/env bash
# lftool writes as safely as the program: through the one writer (a link stays
# a link, a file keeps its permissions, a write-protected file is refused and
# stays as it was); "-o -" writes to standard output, and a standard output
# that cannot take the text is a failure (status 1); a long step shows its
# progress on a terminal, not elsewhere, and Ctrl+C ends it with nothing
# written (a pattern that repeats is stepped by its cycle, so that one takes
# a rule that churns); a name that the file selector would not list gets a note; a name
# line (#N) after four comment lines still heads the description. A write
# past the file size limit ends in status 1 with nothing written, not in the
# signal; a file without a write bit is refused to root too; gif writes to
# standard output as well; a .lf longer than any pattern file is refused.
set -uo pipefail
source "$(dirname "$0")/common.bash"
e2e_begin "$@"
lftool="$build/lftool"
[[ -x $lftool ]] || die "missing $lftool"
export E2E_LFTOOL="$lftool"

python3 - <<'PY'
import os
import pty
import signal
import stat
import subprocess
from e2e_tools import check, lf_bytes, read_lf, write
from case_runner import ROOT, NOBODY, WORK as work, run_table, finish_table

lftool = os.environ["E2E_LFTOOL"]
glider_cells = {(1, 0), (2, 1), (0, 2), (1, 2), (2, 2)}
conway = dict(neighbours=(1,) * 8, birth=(0, 0, 0, 1, 0, 0, 0, 0, 0), survival=(0, 0, 1, 1, 0, 0, 0, 0, 0))
glider = lf_bytes(0, cells=glider_cells, **conway)
rle = b"#C one\n#C two\n#C three\n#C four\n#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n"
inputs = {"G.lf": glider, "g.rle": rle}
# A Seeds soup (B2/S) on the small field: it churns far longer than any
# test waits before it repeats, so a step of it cannot take the cycle's short cut.
import random
random.seed(5)
seeds = lf_bytes(2, cells={(x, y) for x in range(40, 80) for y in range(40, 80) if random.random() < 0.3},
                 neighbours=(1,) * 8, birth=(0, 0, 1, 0, 0, 0, 0, 0, 0), survival=(0,) * 9)

def stepped(n):
    """GLIDER.lf after n generations, as lftool writes it into a file."""
    folder = os.path.join(work, "reference")
    os.makedirs(folder, exist_ok=True)
    write(os.path.join(folder, "G.lf"), glider)
    subprocess.run([lftool, "step", "G.lf", str(n), "-o", "R.lf"], cwd=folder, check=True)
    with open(os.path.join(folder, "R.lf"), "rb") as f:
        return f.read()

def hidden(r):
    return [n for n in r.listing() if n.startswith(".")]

def case(name, command, check_it, **more):
    return dict(name=name, command=[lftool] + command, files=dict(inputs), check=check_it, **more)

def status(r, want, what):
    check(r.status == want, "%s: status %r, expected %d: %s" % (what, r.status, want, r.err[-300:]))

def full_stdout(args):
    """lftool with its standard output on a full device."""
    folder = os.path.join(work, "full-" + args[0])
    os.makedirs(folder)
    for name, data in inputs.items():
        write(os.path.join(folder, name), data)
    with open("/dev/full", "wb") as full:
        p = subprocess.run([lftool] + args, cwd=folder, stdout=full, stderr=subprocess.PIPE)
    return p.returncode, p.stderr.decode()

def with_terminal(args, interrupt=False):
    """lftool with its standard error on a terminal (a pseudo-terminal of our
    own); with interrupt, Ctrl+C's signal as soon as the progress shows."""
    folder = os.path.join(work, "tty-%d-%s" % (interrupt, args[-1]))
    os.makedirs(folder)
    write(os.path.join(folder, "G.lf"), glider)
    write(os.path.join(folder, "S.lf"), seeds)
    master, slave = pty.openpty()
    p = subprocess.Popen([lftool] + args, cwd=folder, stdout=subprocess.DEVNULL, stderr=slave)
    os.close(slave)
    seen = b""
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the other end closed: the program ended
            break
        if not chunk:
            break
        seen += chunk
        if interrupt and b"generations" in seen and p.poll() is None:
            p.send_signal(signal.SIGINT)
            interrupt = False
            try:
                p.wait(timeout=30)
            except subprocess.TimeoutExpired:  # it went on: the check below fails
                p.kill()
    p.wait()
    os.close(master)
    return p.returncode, seen.decode("utf-8", "replace"), sorted(os.listdir(folder))

cases = [
    case("stdout-step", ["step", "G.lf", "4", "-o", "-"],
         lambda r: (status(r, 0, "step -o -"),
                    check(r.out_bytes == stepped(4), "step -o - writes the file's bytes to standard output"),
                    check(r.listing() == ["G.lf", "g.rle"], "and no file: %r" % r.listing()))),
    case("stdout-from-rle", ["from-rle", "g.rle", "-o", "-"],
         lambda r: (status(r, 0, "from-rle -o -"),
                    check(r.out_bytes[:6] == b"Glider", "the .lf bytes, the name heading the description"))),
    case("stdout-to-rle", ["to-rle", "G.lf", "-o", "-"],
         lambda r: (status(r, 0, "to-rle -o -"), check("x = 64, y = 40" in r.out, "the RLE text on standard output"))),
    case("name-after-comments", ["from-rle", "g.rle", "-o", "N.lf"],
         lambda r: (status(r, 0, "from-rle"),
                    check(read_lf(r.path("N.lf"))["description"] == ["Glider", "one", "two", "three"],
                          "#N after four #C lines heads the description: %r" % read_lf(r.path("N.lf"))["description"]))),
    case("unlisted-name", ["from-rle", "g.rle", "-o", "my pattern.lf"],
         lambda r: (status(r, 0, "an unlisted name"), check(r.exists("my pattern.lf"), "is still written"),
                    check("will not list" in r.err, "with a note: %r" % r.err))),
    case("listed-name", ["step", "G.lf", "1", "-o", "GLIDER2.lf"],
         lambda r: (status(r, 0, "a listed name"), check("will not list" not in r.err, "gets no note: %r" % r.err))),
    case("link-and-mode", ["step", "G.lf", "4", "-o", "L.lf"],
         lambda r: (status(r, 0, "through a link"),
                    check(os.path.islink(r.path("L.lf")) and os.readlink(r.path("L.lf")) == "store/x.lf", "the link stays"),
                    check(open(r.path("store/x.lf"), "rb").read() == stepped(4), "the file it names holds the run"),
                    check(stat.S_IMODE(os.stat(r.path("store/x.lf")).st_mode) == 0o640, "with its mode"),
                    check(not hidden(r), "nothing hidden left: %r" % hidden(r))),
         setup=lambda f: (os.makedirs(os.path.join(f, "store")), write(os.path.join(f, "store", "x.lf"), b"old"),
                          os.chmod(os.path.join(f, "store", "x.lf"), 0o640), os.symlink("store/x.lf", os.path.join(f, "L.lf")))),
    case("write-protected", ["step", "G.lf", "4", "-o", "RO.lf"],
         lambda r: (status(r, 1, "a write-protected output"), check("write-protected" in r.err, "says why: %r" % r.err),
                    check(r.read("RO.lf") == b"keep", "and the file is as it was"), check(not hidden(r), "no leftovers")),
         other_user=True, setup=lambda f: (write(os.path.join(f, "RO.lf"), b"keep"), os.chmod(os.path.join(f, "RO.lf"), 0o444))),
    case("over-the-size-limit", ["step", "G.lf", "4", "-o", "BIG.lf"],
         lambda r: (status(r, 1, "a file past the size limit"), check("too large" in r.err, "says why: %r" % r.err),
                    check(r.listing() == ["G.lf", "g.rle"], "nothing written, nothing hidden: %r" % r.listing())),
         fsize=200),
    case("gif-over-the-size-limit", ["gif", "G.lf", "8", "-o", "BIG.gif"],
         lambda r: (status(r, 1, "a GIF past the size limit"),
                    check(r.listing() == ["G.lf", "g.rle"], "nothing written, nothing hidden: %r" % r.listing())),
         fsize=200),
    case("no-write-bit-as-ourselves", ["step", "G.lf", "4", "-o", "RO.lf"],
         lambda r: (status(r, 1, "a file without a write bit, %s" % ("as root" if ROOT else "as ourselves")),
                    check("write-protected" in r.err, "says why: %r" % r.err),
                    check(r.read("RO.lf") == b"keep", "and the file is as it was"), check(not hidden(r), "no leftovers")),
         setup=lambda f: (write(os.path.join(f, "RO.lf"), b"keep"), os.chmod(os.path.join(f, "RO.lf"), 0o444))),
    case("longer-than-any", ["info", "LONG.lf"],
         lambda r: (status(r, 2, "a .lf longer than any"), check("longer than any pattern file" in r.err,
                                                               "is refused: %r" % r.err)),
         setup=lambda f: write(os.path.join(f, "LONG.lf"), glider + bytes(6000))),
    # Output thrown away: a device is written straight through, with nothing
    # made beside it or here; a FIFO stays refused, at once.
    *[case("dev-null-" + args[0], args + ["-o", "/dev/null"],
           lambda r, what=" ".join(args): (
               status(r, 0, what + " -o /dev/null"), check(r.out_bytes == b"" and "will not list" not in r.err,
                                                          "%s: no output, no note on the name: %r" % (what, r.err)),
               check(r.listing() == ["G.lf", "g.rle"], "%s: nothing written here: %r" % (what, r.listing())),
               check(stat.S_ISCHR(os.stat("/dev/null").st_mode), "/dev/null is still the device"),
               check(not [n for n in os.listdir("/dev") if n.startswith(".null")], "nothing left in /dev")))
      for args in (["step", "G.lf", "4"], ["from-rle", "g.rle"], ["to-rle", "G.lf"], ["gif", "G.lf", "3"])],
    case("fifo-output", ["step", "G.lf", "4", "-o", "F.lf"],
         lambda r: (status(r, 1, "a FIFO as output"), check("not a regular file" in r.err, "says why: %r" % r.err),
                    check(not hidden(r), "no leftovers: %r" % hidden(r))),
         setup=lambda f: os.mkfifo(os.path.join(f, "F.lf"))),
    case("stdout-gif", ["gif", "G.lf", "3", "-o", "-"],
         lambda r: (status(r, 0, "gif -o -"), check(r.out_bytes[:6] == b"GIF89a", "the GIF on standard output"),
                    check(r.listing() == ["G.lf", "g.rle"], "and no file: %r" % r.listing()))),
]
skipped = run_table(work, cases)

if os.path.exists("/dev/full"):
    for args in (["to-rle", "G.lf"], ["info", "G.lf"], ["step", "G.lf", "1", "-o", "-"]):
        code, err = full_stdout(args)
        check(code == 1 and "standard output" in err, "%s with a full standard output: status %d, %r" % (args[0], code, err))
else:
    skipped.append(("full standard output", "this machine has no /dev/full"))

try:
    terminal = with_terminal(["step", "G.lf", "300000", "-o", "T.lf"])
except OSError as e:
    terminal = None
    skipped.append(("progress and Ctrl+C", "no pseudo-terminal here: %s" % e))
if terminal:
    code, seen, left = terminal
    check(code == 0 and "of 300000 generations" in seen, "a long step shows its progress on a terminal: %r" % seen[-200:])
    check("T.lf" in left, "and writes its file")
    plain = subprocess.run([lftool, "step", "G.lf", "300000", "-o", "U.lf"], cwd=os.path.join(work, "tty-0-T.lf"),
                           stderr=subprocess.PIPE)
    check(plain.returncode == 0 and plain.stderr == b"", "not on a file or pipe: %r" % plain.stderr)
    code, seen, left = with_terminal(["step", "S.lf", "1000000000000", "-o", "C.lf"], interrupt=True)
    check(code == 130 and "nothing written" in seen, "Ctrl+C ends a long step with status 130: %d %r" % (code, seen[-200:]))
    check(left == ["G.lf", "S.lf"], "and leaves no output, whole or partial: %r" % left)
    # The glider repeats at once: a step of 10^12 generations of it is over at once.
    code, seen, left = with_terminal(["step", "G.lf", "1000000000000", "-o", "F.lf"])
    check(code == 0 and "F.lf" in left, "10^12 generations of a glider by its cycle: %d %r" % (code, seen[-200:]))
finish_table(skipped)
PY
